#pragma once
// The authority's own reading of a transmission file: the server takes a file
// only when every line is a "#"-framed record of a known letter, in the order
// Z A C D E F G H I, with the field count of its letter, in Windows-1252,
// closed by "#Z#,#EOF#", and when its Domanda number, group and operator agree
// with the file's name. It shares nothing with the program's writer: what the
// program writes is checked against what the server reads.
#include <string>

// How the lines of a text end: a file as saved ends every line, the last
// included, with CR LF; the upload's body (the file's name, then each line of
// the file) ends every line with a line feed alone.
enum class FineRiga { CrLf, Lf };

// "" when the file is taken; otherwise the first fault, in the words the
// server answers with (a line number counts the file's lines from 1).
std::string VerificaTrasmissione(const std::string& nome, const std::string& testo, FineRiga fine);

// The body of the upload: the name, a line feed, then the file's lines.
std::string VerificaUpload(const std::string& corpo);
