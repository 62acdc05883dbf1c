#pragma once
// What the determinations list reads, without its widgets.
#include <QString>
#include <utility>
#include <vector>

// The decisions of Determine.tx1: (request fragment, description) per line;
// "EOF" and empty lines skipped, and so is a line the line codec refuses.
std::vector<std::pair<QString, QString>> LeggiDetermine(const QString& percorso);
