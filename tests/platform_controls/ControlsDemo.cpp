// A small window with both controls created by class name, as a form of the
// program creates them, grabbed to the PNG file named on the command line.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/controls/Control.h"
#include "platform/controls/PropertyBag.h"
#include "platform/controls/Registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: controls_demo <png>\n");
    return 2;
  }
  QWidget form;
  form.setWindowTitle("Controlli");
  form.resize(420, 230);
  // The form is the parent of each label and deletes it, so the bare new is not a leak.
  auto label = [&](const char* text, int y) {
    auto* l = new QLabel(text, &form);
    l->move(12, y);
  };
  label("Quillmark, numeri (6):", 12);
  label("Quillmark, codice fiscale:", 62);
  label("Duskline:", 112);
  label("Duskline, multi-linea:", 150);

  // initNew comes first because the control starts from defaults, not from stored properties. The
  // extent is in a finer unit than the pixels of move: 1800 would not fit a form 420 wide.
  auto place = [&](const char* cls, int x, int y, double w, double h) {
    controls::Control* c = controls::createControl(cls, &form);
    c->initNew();
    c->setExtent(w, h);
    c->widget()->move(x, y);
    return c;
  };
  controls::Control* numeri = place("Quillpack.Quillmark", 190, 8, 1800, 390);
  numeri->putProperty(numeri->idOfName("TipoInserimento"), 4);
  // The limit is set before the text, and "123456" fills it exactly.
  numeri->putProperty(numeri->idOfName("MaxLength"), 6);
  numeri->putProperty(numeri->idOfName("Alignment"), 1);
  // Text is set by its number, which differs between the two controls, while the other properties
  // are looked up by name.
  numeri->putProperty(0x6803000B, "123456");
  controls::Control* cf = place("Quillpack.Quillmark", 190, 58, 3000, 390);
  cf->putProperty(cf->idOfName("TipoInserimento"), 3);
  cf->putProperty(0x6803000B, "RSSMRA80A01H501U");
  controls::Control* d = place("Duskpack.Duskline", 190, 108, 3000, 420);
  d->putProperty(0x68030005, "Partner S.r.l.");
  controls::Control* m = place("Duskpack.Duskline", 190, 146, 3000, 1000);
  m->putProperty(m->idOfName("Multiline"), true);
  m->putProperty(0x68030005, "Prima riga\r\nSeconda riga");

  form.show();
  // The grab waits 300 ms inside the event loop so that the form is laid out and painted. The
  // lambda may refer to main's locals, since exec returns before they go.
  QTimer::singleShot(300, [&] {
    const bool ok = form.grab().save(QString::fromLocal8Bit(argv[1]));
    app.exit(ok ? 0 : 1);
  });
  return app.exec();
}
