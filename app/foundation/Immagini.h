#pragma once
// The picture store: button pictures, backgrounds, check-box pictures and the
// hand pointer that the windows copy. Created on first use and kept until the
// exit sequence unloads it. The pictures are drawn by the program itself, so
// no picture file has to ship beside it.
#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QString>

class Immagini {
 public:
  // A picture by its name ("imgSfondoForm", "imgSalva", "imgSalvaD", ...);
  // a name the store does not hold gives an empty picture.
  QPixmap Picture(const QString& nome);
  // The hand pointer (ImgMouse).
  QCursor Mouse();
  // Every name the store holds.
  static QStringList Nomi();

 private:
  QHash<QString, QPixmap> cache_;
};

class QWidget;

// Paints the windows' background picture ("imgSfondoForm") over the whole
// widget; called from its paint event.
void DisegnaSfondo(QWidget* w);

// The store, loaded on first use.
Immagini& FormImmagini();
bool ImmaginiCaricate();
// Unloads the store (exit sequence); a later use loads it again.
void ScaricaImmagini();
