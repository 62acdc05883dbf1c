#include "platform/print/UnionePdf.h"

#include <QDebug>
#include <QFile>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

#include "platform/print/Assemblatore.h"

namespace print {
namespace {

QByteArray dataPdf(const QDateTime& t) {
  const QDateTime l = t.isValid() ? t : QDateTime::currentDateTime();
  const int offset = l.offsetFromUtc() / 60;
  QByteArray d = "D:" + l.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (offset == 0) return d + "Z";
  const int a = std::abs(offset);
  return d + (offset < 0 ? "-" : "+") + QByteArray::number(a / 60).rightJustified(2, '0') + "'" +
         QByteArray::number(a % 60).rightJustified(2, '0') + "'";
}

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// A reader that takes a file only as it was written: no repair, no guess.
std::unique_ptr<QPDF> lettore() {
  auto q = std::make_unique<QPDF>();
  q->setSuppressWarnings(true);
  q->setAttemptRecovery(false);
  return q;
}

// A PDF read from its file mapped in memory: qpdf reads object by object, and
// from a file each read is a seek and a system call. The mapping lives as
// long as the reader, whose streams are copied from it when written.
struct Letto {
  QFile file;
  std::unique_ptr<QPDF> q = lettore();
  explicit Letto(const QString& percorso) : file(percorso) {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open " + percorso.toStdString());
    const qint64 n = file.size();
    const uchar* dati = n > 0 ? file.map(0, n) : nullptr;
    if (!dati) throw std::runtime_error("cannot map " + percorso.toStdString());
    q->processMemoryFile(QFile::encodeName(percorso).constData(), reinterpret_cast<const char*>(dati), size_t(n));
  }
};

// The document information asked, with the producer of `origine` kept.
QPDFObjectHandle infoPer(QPDF& q, QPDFObjectHandle origine, const InfoPdf& info, const QByteArray& data) {
  QPDFObjectHandle d = QPDFObjectHandle::newDictionary();
  d.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(info.titolo)));
  d.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(utf8(info.autore)));
  if (origine.isDictionary() && origine.getKey("/Producer").isString())
    d.replaceKey("/Producer", QPDFObjectHandle::newString(origine.getKey("/Producer").getStringValue()));
  d.replaceKey("/CreationDate", QPDFObjectHandle::newString(data.toStdString()));
  return q.makeIndirectObject(d);
}

bool giaScritta(QPDFObjectHandle vecchia, const InfoPdf& info, const QByteArray& data) {
  auto testo = [&](const char* k) {
    QPDFObjectHandle v = vecchia.getKey(k);
    return v.isString() ? QString::fromStdString(v.getUTF8Value()) : QString();
  };
  return vecchia.isDictionary() && testo("/Title") == info.titolo && testo("/Author") == info.autore &&
         vecchia.getKey("/CreationDate").isString() &&
         vecchia.getKey("/CreationDate").getStringValue() == data.toStdString();
}

// Writes `q` as it stands: streams as they are, no object streams, the
// version of `versione`; false when qpdf found anything to warn about.
bool scrivi(QPDF& q, const std::string& percorso, const std::string& versione) {
  QPDFWriter w(q, percorso.c_str());
  w.setCompressStreams(false);
  w.setDecodeLevel(qpdf_dl_none);
  w.setObjectStreamMode(qpdf_o_disable);
  w.setMinimumPDFVersion(versione);
  w.write();
  return !q.anyWarnings();
}

}  // namespace

bool unisciPdf(const QStringList& parti, const std::vector<int>& ordine, const QString& destinazione,
               const InfoPdf& info) {
  if (parti.isEmpty()) return false;
  bool ok = false;
  try {
    std::vector<std::unique_ptr<Letto>> parte;
    std::vector<QPDF*> lette;
    for (const QString& p : parti) {
      parte.push_back(std::make_unique<Letto>(p));
      lette.push_back(parte.back()->q.get());
    }
    QPDF unito;
    unito.emptyPDF();
    unito.setSuppressWarnings(true);
    std::vector<size_t> presi(lette.size(), 0);
    for (int p : ordine) {
      if (p < 0 || size_t(p) >= lette.size()) return false;
      const std::vector<QPDFObjectHandle>& fogli = lette[size_t(p)]->getAllPages();
      if (presi[size_t(p)] >= fogli.size()) return false;
      unito.addPage(fogli[presi[size_t(p)]++], false);
    }
    for (size_t i = 0; i < lette.size(); ++i)
      if (presi[i] != lette[i]->getAllPages().size()) return false;
    unito.getTrailer().replaceKey(
        "/Info", infoPer(unito, lette[0]->getTrailer().getKey("/Info"), info, dataPdf(info.creazione)));
    ok = scrivi(unito, QFile::encodeName(destinazione).toStdString(), lette[0]->getPDFVersion());
    for (QPDF* q : lette) ok = ok && !q->anyWarnings();
  } catch (const std::exception& e) {
    qDebug() << "unisciPdf:" << e.what();
    ok = false;
  }
  if (!ok) QFile::remove(destinazione);
  return ok;
}

bool aggiornaInfoPdf(const QString& percorso, const InfoPdf& info) {
  const QByteArray data = dataPdf(info.creazione);
  try {
    {
      // Made by the join, the PDF has it already: no second rewrite.
      Letto l(percorso);
      if (giaScritta(l.q->getTrailer().getKey("/Info"), info, data)) return !l.q->anyWarnings();
    }
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    f.close();
    auto q = lettore();
    q->processMemoryFile("pdf", dati.constData(), size_t(dati.size()));
    q->getTrailer().replaceKey("/Info", infoPer(*q, q->getTrailer().getKey("/Info"), info, data));
    return scrivi(*q, QFile::encodeName(percorso).toStdString(), q->getPDFVersion());
  } catch (const std::exception& e) {
    qDebug() << "aggiornaInfoPdf:" << e.what();
    return false;
  }
}

}  // namespace print
