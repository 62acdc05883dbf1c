// allegati_fp_upload: the upload of a transmission file. The body is the
// file's name, a line feed, then each line of the file followed by a line
// feed. The file is read as the authority reads it (LettoreTrasmissione): one
// that passes gets the success sentence, any other the service's "ERRORE"
// text with the first fault found, which the program quotes to the user.
#include "tools/authority-standin/LettoreTrasmissione.h"
#include "tools/authority-standin/Servizi.h"

Risposta ServizioUpload(const Richiesta& r) {
  const std::string motivo = VerificaUpload(r.corpo);
  if (!motivo.empty()) return RispostaErrore("file di trasmissione rifiutato - " + motivo);
  Risposta out;
  out.corpo = "OK - Trasmissione completata con successo";
  return out;
}
