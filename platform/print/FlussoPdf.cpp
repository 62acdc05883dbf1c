#include "platform/print/FlussoPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/print/Foglio.h"

namespace print {
namespace {

// Pages handed over and not drawn yet, at most: what bounds the memory.
constexpr int kFinestra = 12;

// Layout takes about half the time of drawing: two threads keep the drawing busy.
int impaginatori() { return std::clamp(QThread::idealThreadCount() - 2, 1, 2); }

QString nomeProvvisorio(const QString& cartella) {
  static std::atomic<int> contatore{0};
  return QDir(cartella).filePath(
      QStringLiteral("QB63ZAL-%1-%2.pdf.parziale").arg(QCoreApplication::applicationPid()).arg(++contatore));
}

}  // namespace

struct FlussoPdf::Stato {
  struct Pagina {
    std::shared_ptr<QTextDocument> doc;
    QString pie, testa;
    int fogli = 0;
    bool impaginata = false;
  };
  InfoPdf info;
  QString provvisorio;

  std::mutex m;
  std::condition_variable cambiato;
  std::deque<Pagina> viaggio;  // pages not drawn yet; the first is page disegnate + 1
  int consegnate = 0;
  int disegnate = 0;
  bool rotto = false;     // a page out of order: the join takes no more
  bool fine = false;      // no more pages: complete the PDF
  bool lascia = false;    // drop everything
  bool scritto = false;   // the PDF is ended (or dropped) and its writer gone
  bool riuscito = false;  // the PDF is complete
  QThread* disegno = nullptr;
  std::vector<QThread*> impaginazione;

  Pagina& pagina(int indice) { return viaggio[size_t(indice - disegnate)]; }

  // Worker `i` lays out pages i, i + n, i + 2n... (from 0), then waits for
  // the PDF to be written before its fonts go.
  void impagina(int i) {
    const int n = int(impaginazione.size());
    for (int k = i;; k += n) {
      std::shared_ptr<QTextDocument> doc;
      {
        std::unique_lock l(m);
        cambiato.wait(l, [&] { return lascia || fine || consegnate > k; });
        if (lascia || consegnate <= k) break;
        doc = pagina(k).doc;
      }
      const int fogli = print::impagina(*doc);
      bool avanti = false;
      {
        std::lock_guard l(m);
        if (!lascia) {
          doc->moveToThread(disegno);
          pagina(k).fogli = fogli;
          pagina(k).impaginata = true;
          avanti = true;
        } else {
          pagina(k).doc.reset();
        }
      }
      // A page dropped meanwhile goes here, in its own thread.
      doc.reset();
      if (!avanti) break;
      cambiato.notify_all();
    }
    std::vector<std::shared_ptr<QTextDocument>> mie;
    {
      std::unique_lock l(m);
      cambiato.wait(l, [&] { return scritto; });
      // Pages dropped before their layout are still this thread's.
      for (int k = std::max(i, disegnate); k < consegnate; ++k)
        if ((k - i) % n == 0 && !pagina(k).impaginata) mie.push_back(std::move(pagina(k).doc));
    }
  }

  void disegna() {
    std::vector<std::shared_ptr<QTextDocument>> lasciate;
    bool ok = false;
    {
      QPdfWriter w(provvisorio);
      preparaPdf(w, info);
      QPainter painter;
      ok = painter.begin(&w);
      bool primo = true;
      for (;;) {
        Pagina p;
        {
          std::unique_lock l(m);
          cambiato.wait(l, [&] {
            return lascia || (fine && viaggio.empty()) || (!viaggio.empty() && viaggio.front().impaginata);
          });
          if (lascia || viaggio.empty()) break;
          p = std::move(viaggio.front());
        }
        if (ok) disegnaPagina(w, painter, *p.doc, p.fogli, p.pie, p.testa, primo);
        p.doc.reset();
        {
          std::lock_guard l(m);
          viaggio.pop_front();
          ++disegnate;
        }
        cambiato.notify_all();
      }
      if (painter.isActive()) ok = painter.end() && ok;
    }
    {
      std::lock_guard l(m);
      riuscito = ok && !lascia;
      scritto = true;
      // Laid-out pages dropped on their way belong to this thread.
      for (Pagina& p : viaggio)
        if (p.impaginata) lasciate.push_back(std::move(p.doc));
    }
    cambiato.notify_all();
  }
};

FlussoPdf::FlussoPdf(const QString& cartella, const InfoPdf& info) : s_(std::make_unique<Stato>()) {
  s_->info = info;
  s_->provvisorio = nomeProvvisorio(cartella);
  Stato* s = s_.get();
  s->disegno = QThread::create([s] { s->disegna(); });
  for (int i = 0, n = impaginatori(); i < n; ++i)
    s->impaginazione.push_back(QThread::create([s, i] { s->impagina(i); }));
  s->disegno->start();
  for (QThread* t : s->impaginazione) t->start();
}

FlussoPdf::~FlussoPdf() { ferma(true); }

void FlussoPdf::ferma(bool lascia) {
  if (!s_->disegno) return;
  {
    std::lock_guard l(s_->m);
    (lascia ? s_->lascia : s_->fine) = true;
  }
  s_->cambiato.notify_all();
  s_->disegno->wait();
  for (QThread* t : s_->impaginazione) t->wait();
  delete s_->disegno;
  s_->disegno = nullptr;
  for (QThread* t : s_->impaginazione) delete t;
  s_->impaginazione.clear();
  // What was left on the way belongs to no thread any more.
  s_->viaggio.clear();
  if (lascia || !s_->riuscito) QFile::remove(s_->provvisorio);
}

void FlussoPdf::aggiungi(int numero, std::shared_ptr<QTextDocument> doc, const QString& pie, const QString& testa) {
  std::unique_lock l(s_->m);
  if (s_->rotto || s_->fine || s_->lascia || numero != s_->consegnate + 1) {
    s_->rotto = true;
    return;
  }
  s_->cambiato.wait(l, [&] { return s_->lascia || s_->consegnate - s_->disegnate < kFinestra; });
  if (s_->lascia) return;
  const int n = int(s_->impaginazione.size());
  doc->moveToThread(s_->impaginazione[size_t(s_->consegnate % n)]);
  s_->viaggio.push_back({std::move(doc), pie, testa});
  ++s_->consegnate;
  l.unlock();
  s_->cambiato.notify_all();
}

int FlussoPdf::pagine() const {
  std::lock_guard l(s_->m);
  return s_->rotto ? -1 : s_->consegnate;
}

bool FlussoPdf::concludi(const QString& destinazione, const InfoPdf& info) {
  ferma(false);
  if (!s_->riuscito) return false;
  mettiAlPosto(s_->provvisorio, destinazione, info);
  return true;
}

}  // namespace print
