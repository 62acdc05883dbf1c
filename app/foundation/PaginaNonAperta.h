#pragma once
// What the user reads when a page of the program could not be handed to a
// browser (the workstation has none, or none takes the address): the page is
// named, and the user is told to copy its address, shown below these words in
// a box of its own, selected (platform/ui/TextToCopy.h), into a browser of
// their own. The help desk's window and the web links of the main window say
// it with the same words.
#include <QString>

// "Impossibile aprire la pagina " + pagina + ": copiare l'indirizzo qui sotto
// nel proprio browser." `pagina` names the page as it follows "la pagina":
// "dell'assistenza", "principale del KVR Borvalle".
QString AvvisoPaginaNonAperta(const QString& pagina);
