// The long texts of an edition: txtDelegaDescrizione, txtDelegaMotivazioni,
// txtDescrizioneLocali and txtMotivCorso, each read and edited whole in the
// window Testo. A view button opens it read-only; a click into one of the
// two delegation boxes, or a key typed into it, opens it for editing, and the
// edited text comes back. The description of the rooms and the reason of a
// programme change belong to no column of the edition: their boxes stay
// disabled and only ever open the text read-only, so that nothing is typed
// there to be dropped.
//
// The two delegation texts reach the transmission file, whose fields "#"
// delimits: their first key or pasted text is refused "#" like every key of
// the window.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "app/course/ContestoCorsi.h"
#include "app/course/Corsi.h"
#include "app/course/Testo.h"
#include "app/foundation/FiltroTasti.h"
#include "platform/ui/Ui.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

struct TestoLungo {
  const char* box;
  const char* pulsante;
  QString titolo;
  short righe;
  bool memorizzato;  // stored with the edition: the box takes typing
};

const std::vector<TestoLungo>& testiLunghi() {
  static const std::vector<TestoLungo> t = {
      {"txtDelegaDescrizione", "cmdDelegaDescrizione",
       QStringLiteral("Descrizione dettagliata dell'attività delegata ") + kCrLf, 10, true},
      {"txtDelegaMotivazioni", "cmdDelegaMotivazioni", QStringLiteral("Motivazioni della delega") + kCrLf, 10, true},
      {"txtDescrizioneLocali", "cmdViewE",
       QStringLiteral("Descrizione dei locali (aule e laboratori) destinati alla formazione") + kCrLf +
           QStringLiteral("(mq, dotazione collettiva, ecc...)"),
       6, false},
      {"txtMotivCorso", "cmdViewC", QStringLiteral("MOTIVAZIONE DEL CORSO."), 10, false},
  };
  return t;
}

int cursore(QWidget* box) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->textCursor().position();
  if (auto* l = qobject_cast<QLineEdit*>(box)) return l->cursorPosition();
  return 0;
}

void mettiCursore(QWidget* box, int posizione) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(box)) {
    QTextCursor c = p->textCursor();
    c.setPosition(qBound(0, posizione, int(p->toPlainText().size())));
    p->setTextCursor(c);
  } else if (auto* l = qobject_cast<QLineEdit*>(box)) {
    l->setCursorPosition(posizione);
  }
}

// A click or a key into a box: the click opens the text for editing, the key
// marks that the next change of the box opens it.
class EventiTesto : public QObject {
 public:
  EventiTesto(Corsi& f, const TestoLungo& t, QWidget* box) : QObject(box), f_(f), t_(t), box_(box) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (!box_->isEnabled()) return false;
    if (e->type() == QEvent::KeyPress) {
      const QString testo = static_cast<QKeyEvent*>(e)->text();
      // A key the box's filter refuses changes nothing, so opens nothing.
      if (!testo.isEmpty() && !testo.contains(QLatin1Char('#'))) ContestoCorso().TestoModificato = true;
    } else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      EseguiProtetto([this] {
        ContestoCorso().ModalitaTesto = QStringLiteral("READWRITE");
        MostraTesto(f_, QString::fromLatin1(t_.box), t_.titolo, t_.righe);
      });
    }
    return false;
  }

 private:
  Corsi& f_;
  const TestoLungo& t_;
  QWidget* box_;
};
}  // namespace

void MostraTesto(Corsi& f, const QString& box, const QString& titolo, short righe) {
  ContestoCorsi& cc = ContestoCorso();
  QWidget* w = f.controllo(box);
  cc.TestoDescrittivo = f.testo(box);
  cc.PosizioneCursore = short(cursore(w));
  cc.TitoloTesto = titolo;
  cc.MaxRighe = righe;
  Testo finestra(&f);
  finestra.Form_Load();
  ui::Exec(finestra);
  if (cc.ModalitaTesto != QLatin1String("READWRITE")) return;
  f.impostaTesto(box, cc.TestoDescrittivo);
  mettiCursore(w, cc.PosizioneCursore);
}

void InstallaTestiLunghi(Corsi& f) {
  for (const TestoLungo& t : testiLunghi()) {
    const QString nome = QString::fromLatin1(t.box);
    auto mostra = [&f, &t] { MostraTesto(f, QString::fromLatin1(t.box), t.titolo, t.righe); };
    if (auto* b = qobject_cast<QPushButton*>(f.controllo(QString::fromLatin1(t.pulsante))))
      QObject::connect(b, &QPushButton::clicked, b, [mostra] {
        EseguiProtetto([mostra] {
          ContestoCorso().ModalitaTesto = QStringLiteral("READ");
          mostra();
        });
      });
    QWidget* box = f.controllo(nome);
    if (!box) continue;
    if (t.memorizzato) {
      FiltroTasti::installa(box, FiltroTasti::Tipo::Cancelletto);
      // Installed after the key filter, so it sees each key first.
      auto* eventi = new EventiTesto(f, t, box);
      box->installEventFilter(eventi);
      if (auto* p = qobject_cast<QPlainTextEdit*>(box)) p->viewport()->installEventFilter(eventi);
    }
    f.collegaCambio(nome, [&f, &t, mostra] {
      ContestoCorsi& cc = ContestoCorso();
      if (cc.TestoModificato && t.memorizzato) {
        cc.ModalitaTesto = QStringLiteral("READWRITE");
        mostra();
      }
      f.editor().SetModificato();
    });
  }
}
