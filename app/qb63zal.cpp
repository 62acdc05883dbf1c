// Entry point of QB63ZAL.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "MDI_Main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("QB63ZAL");
  QApplication::setOrganizationName("FP");

  // Message boxes and standard dialogs answer in Italian whatever the machine.
  QTranslator qtIt;
  if (qtIt.load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_",
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtIt);

  MDI_Main parent;
  parent.show();
  return app.exec();
}
