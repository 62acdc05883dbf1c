/*
 * Describes the tables and saved queries known by name, tells which base tables a write through
 * them reaches, and hands out the database connection. The fixed lists are turned into one index
 * on first use, and lookups by name go through posizione. Connessione wants the commands attached
 * to the present CorsiDB, while ConnessioneAperta is content with an open one. Whenever CorsiDB is
 * replaced, RicollegaComandiDE has to run before Connessione works again.
 */
#include "app/foundation/DE.h"

#include <QHash>

#include "platform/text/VbError.h"

namespace {

// Saved queries that the windows wrote through, and the table those writes
// reach. A view not listed here is read-only.
struct Scrittura {
  const char* vista;
  const char* tabella;
};
// Names here must be spelled exactly as in kComandi, because the index compares them with case.
constexpr Scrittura kScritture[] = {
    {"QryCompo", "CorsiCompo"},
    {"QryCompoCorsi", "CorsiPropAziende"},
    {"QryDomande", "Domande"},
    {"QryOper", "CorsiOper"},
    {"QrySediOccUtil", "CorsiSediOccUtil"},
    {"QrySediOccUtilCorsi", "CorsiSediOccUtil"},
    {"QrySchedePFA_SediAccreditate", "SchedePFA_SediAccreditate"},
    {"QryComuniPFA", "SchedePFA_Comuni"},
    {"QryAttEcoPFA", "SchedePFA_ATECO"},
    {"QrySchedePromotoriSostenitori", "SchedePromotoriSostenitori"},
    {"QryCorsi", "CorsiProp"},
    {"QrySchedePFA", "SchedePFA"},
    {"QryATSAtt", "CorsiOperAtt"},
    {"QryCompoATS", "CorsiCompo"},
    {"QryOperAziende", "CorsiOperAziende"},
    {"QryCompoRespCorsi", "CorsiProp"},
    {"QryCorsiAziende", "CorsiPropAziende"},
    {"QryCorsiSottoVociSpesa", "CorsiSottoVociSpesa"},
};

// Saved queries whose columns write to a second base table besides the one
// above: an occasional site's name, address and telephone are its own.
constexpr Scrittura kScrittureAggiuntive[] = {
    {"QrySediOccUtil", "CorsiSediOcc"},
    {"QrySediOccUtilCorsi", "CorsiSediOcc"},
};

// Read-only saved queries (views with no base table to write).
constexpr const char* kSoloLettura[] = {"QryComuniProv",    "QryMetadati",          "ValoriChk",
                                        "QryUnioneSediInt", "QryElencoOperAziende", "QryCorsiStampa"};

// Declared with a keyset cursor; with client-side cursors they behave like the others.
constexpr const char* kKeyset[] = {"QrySchedePromotoriSostenitori", "QryMetadati", "ValoriChk", "QryATSAtt",
                                   "QryCorsiStampa"};

// The commands in their declared order.
constexpr const char* kComandi[] = {
    "Query",
    "Aree",
    "Asse",
    "AttEcono",
    "Azione",
    "AzioneDestin",
    "AzioneScolari",
    "CentroCosto",
    "CentroCostoSpesa",
    "Certif",
    "Comparto",
    "Comuni",
    "Comuni_Quartieri",
    "CorsiCompo",
    "CorsiIter",
    "CorsiIter_App",
    "CorsiOper",
    "CorsiProp",
    "CorsiSediOcc",
    "CorsiSediOccUtil",
    "CorsiStrum",
    "CorsiStrum_App",
    "Destin",
    "Domande",
    "MassimaliPar",
    "Misura",
    "PromotoriSostenitori_Compo",
    "PromotoriSostenitori_Oper",
    "PromotoriSostenitori_SediOcc",
    "PromotoriSostenitori_SediOccUtil",
    "Prov_Asse",
    "Prov_Azione",
    "Prov_Misura",
    "Province",
    "ProvinceLoghiIndir",
    "Regioni",
    "SchedePFA",
    "SchedePFA_ATECO",
    "SchedePFA_Comuni",
    "SchedePFA_SediAccreditate",
    "SchedePromotoriSostenitori",
    "Scolari",
    "Settore",
    "StatiEsteri",
    "TipoCompo",
    "TipoOper",
    "QryCompo",
    "QryCompoCorsi",
    "QryComuniProv",
    "QryDomande",
    "QryOper",
    "QrySediOccUtil",
    "QrySediOccUtilCorsi",
    "QrySchedePFA_SediAccreditate",
    "QryComuniPFA",
    "QryAttEcoPFA",
    "QrySchedePromotoriSostenitori",
    "QryCorsi",
    "QrySchedePFA",
    "QryMetadati",
    "ValoriChk",
    "QryATSAtt",
    "CorsiOperAtt",
    "Metadati",
    "Legami",
    "ParamPFA",
    "Qualifica",
    "DB_T_ATECO_2007",
    "Finalita",
    "T_AreaProfessionale",
    "T_SottoAreaProfessionale",
    "QryCompoATS",
    "MacrocorsiProp",
    "MacrocorsiPropSpese",
    "CorsiOperAziende",
    "QryOperAziende",
    "Operatori",
    "Componenti",
    "QryCompoRespCorsi",
    "QryUnioneSediInt",
    "Periodi",
    "SottoVociSpesa",
    "CorsiSottoVociSpesa",
    "CorsiSottoVociSpesa_App",
    "QryElencoOperAziende",
    "CorsiPropAziende",
    "QryCorsiAziende",
    "QryCorsiSottoVociSpesa",
    "CorsiPropAziende_App",
    "CorsiPartner",
    "CorsiPartner_App",
    "Piani_Comuni",
    "Piani_Macrocorsi",
    "Macrocorsi_Spese",
    "AreeTerritoriali",
    "QryCorsiStampa",
    "T_AreaSottoarea",
    "DB_T_ATECO_LIVELLO4",
    "DB_FORMA_GIURIDICA",
    "TempPercFormazione",
};

template <size_t N>
bool elenca(const char* const (&elenco)[N], const QString& nome) {
  for (const char* e : elenco)
    if (nome == QLatin1String(e)) return true;
  return false;
}

// perNome stores positions in comandi, so the two are filled together and not changed afterwards.
struct Indice {
  std::vector<ComandoDE> comandi;
  QHash<QString, int> perNome;  // lower-case name -> position

  Indice() {
    for (const char* n : kComandi) {
      ComandoDE c;
      c.Nome = QString::fromLatin1(n);
      c.Keyset = elenca(kKeyset, c.Nome);
      // Free SQL has neither source nor target, so asking for its Destinazione throws.
      if (c.Nome == QLatin1String("Query")) {
        c.SoloSQL = true;
      } else {
        c.Origine = c.Nome;
        c.Destinazione = c.Nome;
        // A command writes to itself unless listed: "Comuni" keeps "Comuni", while "QryDomande" is
        // read under its own name and written to "Domande".
        for (const Scrittura& s : kScritture)
          if (c.Nome == QLatin1String(s.vista)) c.Destinazione = QString::fromLatin1(s.tabella);
        for (const Scrittura& s : kScrittureAggiuntive)
          if (c.Nome == QLatin1String(s.vista)) c.AltreDestinazioni << QString::fromLatin1(s.tabella);
        // Read-only status comes from this list alone. A view in neither list would keep its own
        // name as target, so a new one needs an entry in kScritture or kSoloLettura.
        if (elenca(kSoloLettura, c.Nome)) c.Destinazione.clear();
      }
      // The size before push_back is the position of the new entry: "Query" gets 0, "Aree" 1.
      perNome.insert(c.Nome.toLower(), int(comandi.size()));
      comandi.push_back(c);
    }
  }
};

// Built once and constant, so references returned by Commands() and Comando() stay valid while the
// program runs.
const Indice& indice() {
  static const Indice i;
  return i;
}

// Also accepts the recordset form of a name: "rsComuni" is not found as it is, so "comuni" is
// tried. The full name goes first, so a command that itself began with "rs" would win. Returns -1
// when both fail.
int posizione(const QString& nome) {
  QString chiave = nome.toLower();
  auto it = indice().perNome.constFind(chiave);
  if (it == indice().perNome.constEnd() && chiave.startsWith(QLatin1String("rs")))
    it = indice().perNome.constFind(chiave.mid(2));
  return it == indice().perNome.constEnd() ? -1 : *it;
}

}  // namespace

const std::vector<ComandoDE>& DataEnvironment::Commands() const { return indice().comandi; }

bool DataEnvironment::HaComando(const QString& nome) const { return posizione(nome) >= 0; }

const ComandoDE& DataEnvironment::Comando(const QString& nome) const {
  int i = posizione(nome);
  if (i < 0) throw VbError(db::code::ItemNotFound);
  return indice().comandi[size_t(i)];
}

QString DataEnvironment::Origine(const QString& nome) const { return Comando(nome).Origine; }

// Throws the same error for an unknown name, a read-only view and "Query", so callers cannot tell
// these apart by its number.
QString DataEnvironment::Destinazione(const QString& nome) const {
  const ComandoDE& c = Comando(nome);
  if (c.Destinazione.isEmpty()) throw VbError(db::code::ItemNotFound);
  return c.Destinazione;
}

// Finds the base table and column behind a column of a command by asking the prepared statement
// where it comes from. In QrySediOccUtil a column taken from CorsiSediOcc gives that table, one
// from CorsiSediOccUtil the other. The column name returned is the base table's, which can differ
// from the name in the view.
ColonnaScritta DataEnvironment::DestinazioneColonna(const QString& nome, const QString& colonna) const {
  const ComandoDE& c = Comando(nome);
  if (c.Destinazione.isEmpty()) throw VbError(db::code::ItemNotFound);
  db::Connection& conn = Connessione(nome);
  // LIMIT 0 because only the column descriptions are wanted, not rows.
  db::Statement st = conn.prepare(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(c.Origine));
  for (int i = 0; i < st.columnCount(); ++i) {
    if (st.columnName(i).compare(colonna, Qt::CaseInsensitive) != 0) continue;
    const db::Statement::Origin o = st.columnOrigin(i);
    // A computed column has no origin, and a column joined in from a table outside the two lists
    // is not writable; both end in the error below.
    for (const QString& t : QStringList{c.Destinazione} + c.AltreDestinazioni)
      if (!o.column.isEmpty() && o.table.compare(t, Qt::CaseInsensitive) == 0) return {t, o.column};
    // The first column with the name decides; a second one of the same name is not tried.
    break;
  }
  throw VbError(db::code::ItemNotFound);
}

// True while the commands are attached to the very connection now in CorsiDB.
bool DataEnvironment::Collegato() const {
  // Needed before the comparison: an expired collegato_ locks to null, which would equal a null
  // CorsiDB and count as attached.
  if (!CorsiDB) return false;
  auto c = collegato_.lock();
  return c == CorsiDB;
}

db::Connection& DataEnvironment::Connessione(const QString& nome) const {
  Comando(nome);  // an unknown name fails first, as the collection did
  // Fails with the "closed" error even when CorsiDB is open but was replaced since the last
  // RicollegaComandiDE.
  if (!Collegato()) throw VbError(db::code::ConnectionClosed);
  return *CorsiDB;
}

db::Connection& DataEnvironment::ConnessioneAperta() const {
  if (!CorsiDB) throw VbError(db::code::ConnectionClosed);
  return *CorsiDB;
}

DataEnvironment& DE() {
  static DataEnvironment de;
  return de;
}

// To be called after each change of CorsiDB. With no connection it throws and leaves the old
// attachment as it was.
void RicollegaComandiDE() {
  DataEnvironment& de = DE();
  de.ConnessioneAperta();  // nothing to attach to while it is closed
  de.collegato_ = de.CorsiDB;
}
