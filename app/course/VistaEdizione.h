#pragma once
// What the record logic of an edition sees of the window Corsi: its controls
// by objectName. The window implements it over its widgets; tests and
// benchmarks implement it over a table (VistaTabella). Loading, storing and
// validating an edition go through it only, so they run without widgets.
//
// Names are the controls' objectNames. An element of a control array (the
// options "Si" and "No" of OptPartner and OptDelega) is named by
// NomeElemento("OptPartner", 0), that is "OptPartner(0)".
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

QString NomeElemento(const QString& nome, int indice);

class VistaEdizione {
 public:
  virtual ~VistaEdizione() = default;

  // The Text of a box or combo, the Caption of a label.
  virtual QString testo(const QString& nome) const = 0;
  // Sets the Text (Caption) of a control: a combo selects the
  // item of exactly that text, and a text no item has raises error 380
  // (invalid property value); the control's change handling runs also when
  // the text does not change.
  virtual void impostaTesto(const QString& nome, const QString& testo) = 0;
  // Value of a check box (0, 1, 2 grey) or of an option button (1 selected).
  virtual int valore(const QString& nome) const = 0;
  // Sets it; the click handling runs also when the value does not change.
  virtual void impostaValore(const QString& nome, int valore) = 0;
  virtual bool abilitato(const QString& nome) const = 0;
  virtual bool visibile(const QString& nome) const = 0;
  // Every enable of a control passes here: one held by `blocca` stays
  // disabled, whichever path enables it.
  void abilita(const QString& nome, bool acceso) { abilitaControllo(nome, acceso && !bloccati_.contains(nome)); }
  // Disables these controls and holds them so from now on, in place of those
  // held before (none: nothing held).
  void blocca(const QSet<QString>& nomi);
  virtual void mostra(const QString& nome, bool visibile) = 0;
  // A combo with no item selected (its text empty); `unaVoceVuota` first
  // replaces its list with one empty item, selected.
  virtual void nessunaVoce(const QString& nome, bool unaVoceVuota) = 0;
  // Moves the focus; a control that is disabled or hidden raises error 5.
  virtual void fuoco(const QString& nome) = 0;
  // Selects a tab of SSTab1 by its index.
  virtual void scheda(int indice) = 0;
  // A step of the load that is no column: binding a grid, a computation of
  // the estimate ("GrdPartner", "CalcolaCorrispettivo", ...). The window runs
  // the reaction registered under that name; nothing when none is.
  virtual void azione(const QString& nome) = 0;

 protected:
  virtual void abilitaControllo(const QString& nome, bool acceso) = 0;

 private:
  QSet<QString> bloccati_;
};

// The view over a table of values: texts, values, states, with the combos'
// items when a test needs a combo to refuse an unknown text. Records every
// focus move, tab and action in order.
class VistaTabella : public VistaEdizione {
 public:
  QHash<QString, QString> testi;
  QHash<QString, int> valori;
  QSet<QString> disabilitati;
  QSet<QString> nascosti;
  // A combo with a list: impostaTesto refuses a text that is not one of them.
  QHash<QString, QStringList> voci;
  QStringList fuochi;
  QList<int> schede;
  QStringList azioni;

  QString testo(const QString& nome) const override { return testi.value(nome); }
  void impostaTesto(const QString& nome, const QString& t) override;
  int valore(const QString& nome) const override { return valori.value(nome); }
  void impostaValore(const QString& nome, int v) override { valori[nome] = v; }
  bool abilitato(const QString& nome) const override { return !disabilitati.contains(nome); }
  bool visibile(const QString& nome) const override { return !nascosti.contains(nome); }
  void mostra(const QString& nome, bool vis) override;
  void nessunaVoce(const QString& nome, bool unaVoceVuota) override;
  void fuoco(const QString& nome) override;
  void scheda(int indice) override { schede << indice; }
  void azione(const QString& nome) override { azioni << nome; }

 protected:
  void abilitaControllo(const QString& nome, bool acceso) override;
};
