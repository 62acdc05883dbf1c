#include "platform/print/FlussoPdf.h"

#include <malloc.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/print/Avanzi.h"
#include "platform/print/Foglio.h"
#include "platform/print/UnionePdf.h"

namespace print {
namespace {

// Pages handed over and not drawn yet, at most: what bounds the memory.
constexpr int kFinestra = 12;

// Threads that lay pages out and draw them, one a core the process may use
// (Qt counts those its affinity allows): drawing takes several times the
// filling, so the run's own thread, which fills the pages, needs no core of
// its own. Past four, more threads gain little while each keeps its own
// copy of the fonts and the join grows. QB63ZAL_DISEGNATORI sets the count for the benchmarks, 0
// drawing every page in the thread that hands it over, into one PDF.
int disegnatori() {
  bool ok = false;
  const int scelti = qEnvironmentVariableIntValue("QB63ZAL_DISEGNATORI", &ok);
  if (ok) return std::clamp(scelti, 0, 8);
  return std::clamp(QThread::idealThreadCount(), 1, 4);
}

// Every page builds and drops some megabytes of text layout and PDF data. By
// default the allocator hands that memory back to the system after each page
// and takes it again for the next; with several drawing threads each return
// also makes the system stop the other threads' cores to flush their address
// caches. Keeping a few tens of megabytes in hand for the process cuts about a
// fifth of the print's time, with one thread or several, and leaves its peak
// memory as it was: the peak is the pages on their way, not what is kept.
void tieniMemoriaInMano() {
  static const bool fatto = [] {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    return true;
  }();
  (void)fatto;
}

}  // namespace

struct FlussoPdf::Stato {
  struct Pagina {
    int indice = 0;
    std::shared_ptr<QTextDocument> doc;
    QString pie, testa;
  };
  struct Parte {
    QString file;
    QThread* thread = nullptr;
    std::deque<Pagina> coda;
    bool inCorso = false;   // drawing a page
    bool usata = false;     // at least one page drawn into its PDF
    bool riuscita = false;  // its PDF is complete
  };
  InfoPdf info;
  QString provvisorio;

  std::mutex m;
  // The run waits on `cambiato` (room for a page, threads done); each thread
  // on its own `lavoro`, so that a page handed over wakes only its thread.
  std::condition_variable cambiato;
  std::deque<std::condition_variable> lavoro;
  std::vector<Parte> parti;
  std::vector<int> fogli;    // sheets of each page, once drawn
  std::vector<int> parteDi;  // the thread that draws each page
  int consegnate = 0;
  int disegnate = 0;
  bool rotto = false;    // a page out of order: the join takes no more
  bool fine = false;     // no more pages: end the PDFs
  bool lascia = false;   // drop everything
  size_t terminati = 0;  // threads done with their PDF and their pages

  // With no drawing thread, the pages are drawn as they come into one PDF.
  struct Diretto {
    QPdfWriter w;
    QPainter painter;
    bool primo = true;
    bool ok = false;
    explicit Diretto(const QString& file) : w(file) {}
  };
  std::unique_ptr<Diretto> diretto;
  bool riuscitoDiretto = false;

  // Thread `i` lays out and draws the pages handed to it, in their order,
  // into its own PDF, started with its first page.
  void disegna(size_t i) {
    Parte& parte = parti[i];
    bool ok = true;
    {
      std::optional<QPdfWriter> w;
      QPainter painter;
      bool primo = true;
      for (;;) {
        Pagina p;
        {
          std::unique_lock l(m);
          lavoro[i].wait(l, [&] { return lascia || fine || !parte.coda.empty(); });
          if (lascia || parte.coda.empty()) break;
          p = std::move(parte.coda.front());
          parte.coda.pop_front();
          parte.inCorso = true;
        }
        if (!w) {
          w.emplace(parte.file);
          preparaPdf(*w, info);
          ok = painter.begin(&*w);
        }
        const int n = impagina(*p.doc);
        if (ok) disegnaPagina(*w, painter, *p.doc, n, p.pie, p.testa, primo);
        p.doc.reset();
        {
          std::lock_guard l(m);
          fogli[size_t(p.indice)] = n;
          parte.inCorso = false;
          ++disegnate;
        }
        cambiato.notify_one();
      }
      if (painter.isActive()) ok = painter.end() && ok;
    }
    std::deque<Pagina> lasciate;
    {
      std::lock_guard l(m);
      parte.usata = QFile::exists(parte.file);
      parte.riuscita = ok && !lascia;
      // Pages dropped on their way belong to this thread.
      lasciate.swap(parte.coda);
    }
    lasciate.clear();
    // Told under the lock: once the last thread is done, nothing touches the state.
    std::lock_guard l(m);
    ++terminati;
    cambiato.notify_one();
  }
};

FlussoPdf::FlussoPdf(const QString& cartella, const InfoPdf& info) : s_(std::make_unique<Stato>()) {
  tieniMemoriaInMano();
  s_->info = info;
  s_->provvisorio = NomePdfParziale(cartella);
  Stato* s = s_.get();
  s->parti.resize(size_t(disegnatori()));
  for (size_t i = 0; i < s->parti.size(); ++i) s->lavoro.emplace_back();
  for (size_t i = 0; i < s->parti.size(); ++i) {
    s->parti[i].file = NomePdfParziale(cartella, true);
    s->parti[i].thread = QThread::create([s, i] { s->disegna(i); });
  }
  for (Stato::Parte& p : s->parti) p.thread->start();
}

FlussoPdf::~FlussoPdf() { ferma(true); }

void FlussoPdf::ferma(bool lascia) {
  if (s_->diretto) {
    if (s_->diretto->painter.isActive()) s_->diretto->ok = s_->diretto->painter.end() && s_->diretto->ok;
    s_->riuscitoDiretto = s_->diretto->ok && !lascia;
    s_->diretto.reset();
    if (!s_->riuscitoDiretto) QFile::remove(s_->provvisorio);
    return;
  }
  if (s_->parti.empty() || !s_->parti.front().thread) return;
  {
    std::lock_guard l(s_->m);
    (lascia ? s_->lascia : s_->fine) = true;
  }
  for (std::condition_variable& c : s_->lavoro) c.notify_one();
  {
    // Everything a thread did is seen from here on, before the thread ends.
    std::unique_lock l(s_->m);
    s_->cambiato.wait(l, [&] { return s_->terminati == s_->parti.size(); });
  }
  for (Stato::Parte& p : s_->parti) {
    p.thread->wait();
    delete p.thread;
    p.thread = nullptr;
  }
  if (lascia) {
    for (Stato::Parte& p : s_->parti) QFile::remove(p.file);
    QFile::remove(s_->provvisorio);
  }
}

void FlussoPdf::aggiungi(int numero, std::shared_ptr<QTextDocument> doc, const QString& pie, const QString& testa) {
  std::unique_lock l(s_->m);
  if (s_->rotto || s_->fine || s_->lascia || numero != s_->consegnate + 1) {
    s_->rotto = true;
    return;
  }
  s_->cambiato.wait(l, [&] { return s_->lascia || s_->consegnate - s_->disegnate < kFinestra; });
  if (s_->lascia) return;
  if (s_->parti.empty()) {
    if (!s_->diretto) {
      s_->diretto = std::make_unique<Stato::Diretto>(s_->provvisorio);
      preparaPdf(s_->diretto->w, s_->info);
      s_->diretto->ok = s_->diretto->painter.begin(&s_->diretto->w);
    }
    Stato::Diretto& d = *s_->diretto;
    const int n = impagina(*doc);
    if (d.ok) disegnaPagina(d.w, d.painter, *doc, n, pie, testa, d.primo);
    ++s_->consegnate;
    ++s_->disegnate;
    return;
  }
  // Pages differ in weight: each goes to the thread with the least on hand.
  size_t scelta = 0;
  auto carico = [&](size_t i) { return s_->parti[i].coda.size() + (s_->parti[i].inCorso ? 1 : 0); };
  for (size_t i = 1; i < s_->parti.size(); ++i)
    if (carico(i) < carico(scelta)) scelta = i;
  Stato::Parte& parte = s_->parti[scelta];
  doc->moveToThread(parte.thread);
  parte.coda.push_back({s_->consegnate, std::move(doc), pie, testa});
  s_->fogli.push_back(0);
  s_->parteDi.push_back(int(scelta));
  ++s_->consegnate;
  l.unlock();
  s_->lavoro[scelta].notify_one();
}

int FlussoPdf::pagine() const {
  std::lock_guard l(s_->m);
  return s_->rotto ? -1 : s_->consegnate;
}

bool FlussoPdf::concludi(const QString& destinazione, const InfoPdf& info) {
  if (s_->parti.empty()) {
    const bool iniziato = s_->diretto != nullptr;
    ferma(false);
    if (!iniziato || !s_->riuscitoDiretto) return false;
    mettiAlPosto(s_->provvisorio, destinazione, info);
    return true;
  }
  ferma(false);
  // The threads' PDFs in use, and for each sheet of the result the one it comes from.
  QStringList file;
  std::vector<int> indice(s_->parti.size(), -1);
  bool ok = true;
  for (size_t i = 0; i < s_->parti.size(); ++i) {
    const Stato::Parte& p = s_->parti[i];
    if (!p.usata) continue;
    ok = ok && p.riuscita;
    indice[i] = int(file.size());
    file << p.file;
  }
  std::vector<int> ordine;
  for (size_t k = 0; k < s_->fogli.size(); ++k)
    ordine.insert(ordine.end(), size_t(s_->fogli[k]), indice[size_t(s_->parteDi[k])]);
  ok = ok && !file.isEmpty() && unisciPdf(file, ordine, s_->provvisorio, info);
  for (const QString& f : file) QFile::remove(f);
  if (!ok) {
    QFile::remove(s_->provvisorio);
    return false;
  }
  mettiAlPosto(s_->provvisorio, destinazione, info);
  return true;
}

}  // namespace print
