#pragma once
// Lines of the training bodies' files for the update tests.
#include <QString>

// Body A 12 with every field filled.
inline const QString kOperA12 = QStringLiteral(
    "#A#,#12#,#Centro Prova Nuovo#,#01#,#80012340012#,#Rossi Anna#,#Vellaro#,#VL#,#14031968#,#VL#,#0123456#,#1998#,"
    "#15#");
// The same body with fields 5 to 12 empty.
inline const QString kOperA12Vuoti =
    QStringLiteral("#A#,#12#,#Centro Prova Nuovo#,#01#,#80012340012#,##,##,##,##,##,##,##,##");
// Its legal seat, site 3.
inline const QString kCompoA12Sede = QStringLiteral(
    "#A#,#12#,#3#,#SL#,#Sede legale#,#001001#,#10100#,#Via Roma 1#,#0301#,#0301/445566#,#0301#,#0301/445567#,#2#,##,"
    "##,#15#");
// Another site of the body, with blank postcode, phone, district and foreign address.
inline const QString kCompoA12Altra =
    QStringLiteral("#A#,#12#,#4#,#UO#,#Sede due#,#001002#,##,#Via Po 2#,##,#12/345#,##,##,##,##,##,##");
