#pragma once
// The list of operators whose companies the companies download asks for,
// the request body built from it, and the check of what came back.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The list's entries in text order (group, then code), each once. A set
// beside the list answers "already there?" without a scan.
class ElencoOperatoriScarico {
 public:
  static constexpr int kMassimo = 5000;
  const QStringList& Voci() const { return voci_; }
  int Conta() const { return static_cast<int>(voci_.size()); }
  bool Contiene(const QString& voce) const { return presenti_.contains(voce); }
  // Adds the entry at its place; false when it was there already.
  bool Aggiungi(const QString& voce);
  void Rimuovi(const QString& voce);
  void Svuota();

 private:
  QStringList voci_;
  QSet<QString> presenti_;
};

// The request body of the entries: single operators "&g=" group "&c=" code,
// then runs of consecutive codes of one group "&grda=" group "&da=" first
// "&a=" last; the leading "&" dropped. Over 50 runs or 100 singles it says
// so and answers nothing; an empty list answers nothing silently.
std::optional<QString> ComponiRange(const QStringList& voci);

// Compares the entries asked for with the companies of `cartella`/Operatori.txt;
// when their numbers differ, writes Scarico.log there with every entry not
// downloaded, says so and shows the log. Changes nothing else.
void ControllaScarico(const QStringList& voci, const QString& cartella);
