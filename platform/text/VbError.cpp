/*
 * Turns an error number into an exception that carries an Italian text. The VbError constructor
 * asks vb::errorDescription for the text when its caller gives none, and that function runs a
 * binary search over a table fixed at compile time, so the order of the table is part of how it
 * works. vb::raise is the short way in: the number goes to the constructor, the constructor goes
 * to the table, and the finished object is thrown. The constant table is the only thing the
 * functions share, so calls need no order or set-up.
 */
#include "platform/text/VbError.h"

#include <algorithm>
#include <array>

// A description given by the caller is kept as it is. An empty one, which is also the default in
// the header, is replaced by the text for the number, so VbError(11) carries "Divisione per zero"
// and a new error always has some description. Both strings arrive by value and are moved into the
// fields.
VbError::VbError(long n, QString d, QString s)
    : number(n), description(d.isEmpty() ? vb::errorDescription(n) : std::move(d)), source(std::move(s)) {
  // The message is built once and kept as UTF-8 bytes because what() hands out a bare pointer into
  // it, which must stay valid as long as the exception does. The number fills %1 first and the
  // description goes in last, so a percent sign inside a description is not taken for a place
  // marker. Changing the public fields afterwards does not change this text.
  what_ = QStringLiteral("Errore %1: %2").arg(number).arg(description).toUtf8();
}

namespace vb {
namespace {

// Just a number and a pointer to a string literal, which lets the whole array be constexpr with
// nothing to build or free at run time. A QString is made only for the entry that a lookup finds.
struct Entry {
  long number;
  const char* text;  // UTF-8
};

// Sorted by number: the runtime's own errors, then the data-access errors the
// program meets through its connection and recordsets, then the negative
// HRESULT numbers the data provider reports.
constexpr auto kTable = std::to_array<Entry>({
    {-2147467259, "Errore non specificato"},
    {-2147217913, "Tipo di dati non corrispondente nell'espressione criterio."},
    {-2147217908, "Nessun testo di comando impostato per l'oggetto comando."},
    {-2147217904, "Nessun valore specificato per alcuni parametri necessari."},
    {-2147217900, "Errore di sintassi nell'istruzione SQL."},
    {-2147217887,
     "Errore in un'operazione OLE DB in più passaggi. Controllare ogni valore di stato OLE DB, se "
     "disponibile. Nessuna operazione eseguita."},
    {-2147217873,
     "Le modifiche richieste alla tabella non sono riuscite perché creerebbero valori duplicati "
     "nell'indice, nella chiave primaria o nella relazione."},
    {-2147217865, "Impossibile trovare l'oggetto di input tabella o query."},
    {-2147217864,
     "Impossibile trovare la riga per l'aggiornamento. Alcuni valori potrebbero essere stati "
     "modificati dall'ultima lettura."},
    {-2147217843, "Password non valida."},
    {-2147217842, "Operazione annullata."},
    {3, "Return senza GoSub"},
    {5, "Chiamata di routine o argomento non validi"},
    {6, "Overflow"},
    {7, "Memoria esaurita"},
    {9, "Indice non incluso nell'intervallo"},
    {10, "La matrice è fissa o temporaneamente bloccata"},
    {11, "Divisione per zero"},
    {13, "Tipo non corrispondente"},
    {14, "Spazio per le stringhe esaurito"},
    {16, "Espressione troppo complessa"},
    {17, "Impossibile eseguire l'operazione richiesta"},
    {18, "Interruzione da parte dell'utente"},
    {20, "Resume senza errore"},
    {28, "Spazio dello stack esaurito"},
    {35, "Sub o Function non definita"},
    {47, "Troppi client per l'applicazione DLL"},
    {48, "Errore durante il caricamento della DLL"},
    {49, "Convenzione di chiamata DLL non valida"},
    {51, "Errore interno"},
    {52, "Nome o numero di file non valido"},
    {53, "Impossibile trovare il file"},
    {54, "Modalità di accesso al file non valida"},
    {55, "File già aperto"},
    {57, "Errore di I/O della periferica"},
    {58, "File già esistente"},
    {59, "Lunghezza del record non valida"},
    {61, "Disco pieno"},
    {62, "Input oltre la fine del file"},
    {63, "Numero di record non valido"},
    {67, "Troppi file"},
    {68, "Periferica non disponibile"},
    {70, "Autorizzazione negata"},
    {71, "Disco non pronto"},
    {74, "Impossibile rinominare con un'unità differente"},
    {75, "Errore di accesso al percorso/file"},
    {76, "Impossibile trovare il percorso"},
    {91, "Variabile oggetto o variabile del blocco With non impostata"},
    {92, "Ciclo For non inizializzato"},
    {93, "Stringa di modello non valida"},
    {94, "Uso non valido di Null"},
    {321, "Formato di file non valido"},
    {322, "Impossibile creare il file temporaneo necessario"},
    {380, "Valore della proprietà non valido"},
    {381, "Indice della matrice di proprietà non valido"},
    {382, "Impossibile impostare la proprietà in fase di esecuzione"},
    {383, "Impossibile impostare la proprietà. Proprietà di sola lettura"},
    {385, "Necessario indice di matrice di proprietà"},
    {387, "Impossibile impostare la proprietà"},
    {393, "Impossibile leggere la proprietà in fase di esecuzione"},
    {394, "Impossibile leggere la proprietà. Proprietà di sola scrittura"},
    {400, "Form già visualizzato; impossibile visualizzarlo come modale"},
    {422, "Impossibile trovare la proprietà"},
    {423, "Impossibile trovare la proprietà o il metodo"},
    {424, "Necessario oggetto"},
    {429, "Il componente ActiveX non può creare l'oggetto"},
    {430, "La classe non supporta l'automazione o l'interfaccia prevista"},
    {432, "Impossibile trovare il nome di file o di classe durante un'operazione di automazione"},
    {438, "Proprietà o metodo non supportati dall'oggetto"},
    {440, "Errore di automazione"},
    {445, "Azione non supportata dall'oggetto"},
    {446, "Argomenti predefiniti non supportati dall'oggetto"},
    {447, "Impostazioni internazionali correnti non supportate dall'oggetto"},
    {448, "Impossibile trovare l'argomento predefinito"},
    {449, "Argomento non facoltativo"},
    {450, "Numero di argomenti errato o assegnazione di proprietà non valida"},
    {451, "La routine Property Let non è definita e la routine Property Get non ha restituito un oggetto"},
    {452, "Numero ordinale non valido"},
    {453, "Impossibile trovare il punto di ingresso della DLL specificata"},
    {454, "Impossibile trovare la risorsa di codice"},
    {455, "Errore di blocco della risorsa di codice"},
    {457, "Questa chiave è già associata ad un elemento di questo insieme"},
    {459, "L'oggetto o la classe non supporta il set di eventi"},
    {460, "Formato degli Appunti non valido"},
    {461, "Impossibile trovare il metodo o il membro dati"},
    {462, "Il computer server remoto non esiste o non è disponibile"},
    {463, "Classe non registrata sul computer locale"},
    {480, "Impossibile creare l'immagine AutoRedraw"},
    {481, "Immagine non valida"},
    {482, "Errore della stampante"},
    {483, "Il driver della stampante non supporta la proprietà specificata"},
    {484,
     "Problema durante il recupero delle informazioni sulla stampante dal sistema. Assicurarsi che la "
     "stampante sia installata correttamente"},
    {485, "Tipo di immagine non valido"},
    {486, "Impossibile stampare l'immagine del form con questo tipo di stampante"},
    {520, "Impossibile svuotare gli Appunti"},
    {521, "Impossibile aprire gli Appunti"},
    {735, "Impossibile salvare il file nella directory TEMP"},
    {744, "Impossibile trovare il testo cercato"},
    {746, "La sostituzione supera la lunghezza consentita"},
    {3001, "Gli argomenti sono di tipo errato, non compresi nell'intervallo consentito o in conflitto tra loro."},
    {3021,
     "BOF o EOF è True oppure il record corrente è stato eliminato. L'operazione richiesta richiede un "
     "record corrente."},
    {3219, "Operazione non consentita in questo contesto."},
    {3246, "Impossibile chiudere in modo esplicito l'oggetto Connection durante una transazione."},
    {3251, "L'operazione richiesta non è supportata dal provider."},
    {3265, "Impossibile trovare l'elemento nell'insieme corrispondente al nome o al numero ordinale richiesto."},
    {3367, "Impossibile aggiungere. Oggetto già presente nell'insieme."},
    {3420, "Oggetto non più valido."},
    {3421, "Il tipo di valore dell'applicazione non è corretto per l'operazione corrente."},
    {3704, "Operazione non consentita se l'oggetto è chiuso."},
    {3705, "Operazione non consentita se l'oggetto è aperto."},
    {3706, "Impossibile trovare il provider. Il provider potrebbe non essere installato correttamente."},
    {3707,
     "Impossibile modificare la proprietà ActiveConnection di un oggetto Recordset con un oggetto Command "
     "come origine."},
    {3708,
     "L'oggetto Parameter non è definito correttamente. Le informazioni fornite sono incoerenti o "
     "incomplete."},
    {3709,
     "Impossibile utilizzare la connessione per eseguire l'operazione. La connessione è chiusa o non è "
     "valida in questo contesto."},
    {3710, "Operazione non consentita durante l'elaborazione di un evento."},
    {3711, "Operazione non consentita in modalità asincrona."},
    {3712, "Operazione annullata."},
    {3720, "Impossibile modificare il valore. Il campo è di sola lettura o non è aggiornabile."},
    {3724, "Conversione dei dati non riuscita."},
    {31001, "Memoria esaurita"},
    {31004, "Nessun oggetto"},
    {31018, "Classe non impostata"},
    {31027, "Impossibile attivare l'oggetto"},
    {31032, "Impossibile creare l'oggetto incorporato"},
    {31036, "Errore durante il salvataggio nel file"},
    {31037, "Errore durante il caricamento dal file"},
});

// The lookup below is a binary search, and an entry in the wrong place could make it miss numbers
// that are in the table. This check stops the build instead. It lets two neighbours with the same
// number pass, and then the search returns the first of them, so a second text for a number would
// never be shown.
static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const Entry& a, const Entry& b) { return a.number < b.number; }),
              "the error table must stay sorted by number");

}  // namespace

// Negative numbers must come in their signed 32-bit form, since that is how the table holds them:
// -2147467259 is found, while 2147500037, the same bits read as unsigned, does not equal any
// entry. The function does not fail; a number without an entry gets the general text.
QString errorDescription(long number) {
  const auto it =
      std::lower_bound(kTable.begin(), kTable.end(), number, [](const Entry& e, long n) { return e.number < n; });
  // lower_bound gives the first entry that is not below the number, which need not be the number
  // itself: 8 lands on the entry for 9, and 40000 lands on the end. Both tests are therefore
  // needed, the end test first, because the end must not be dereferenced. The texts hold accented
  // letters as UTF-8, hence fromUtf8.
  if (it != kTable.end() && it->number == number) return QString::fromUtf8(it->text);
  return QStringLiteral("Errore definito dall'applicazione o dall'oggetto");
}

// Leaves the description and the source empty, so the constructor fills in the table's text and
// the source stays blank. Code that has a more exact message throws VbError itself with that
// message.
void raise(long number) { throw VbError(number); }

}  // namespace vb
