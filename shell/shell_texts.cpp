#include "shell_texts.h"

#include "toolkit/language.h"

namespace shell::texts {

// --- the main window -------------------------------------------------------

std::string MainTitle() {
    return tk::Tr("main window", "Doppelpatience V1.6 - zwei Spiele, zehn Reihen, acht Ablagen");
}

std::string NewGameButton() { return tk::Tr("main window", "neues Spiel"); }
std::string BestTimesButton() { return tk::Tr("main window", "Bestzeiten"); }
std::string HelpButton() { return tk::Tr("main window", "Hilfe"); }
std::string EndButton() { return tk::Tr("main window", "Beenden"); }

//: The caption of the frame in which a winner types a name for the best-time list.
std::string EntryFrame() { return tk::Tr("main window", "Eintrag in die Bestzeitliste"); }
std::string NamePrompt() {
    return tk::Tr("main window", "Gratulation, bitte geben Sie Ihren Namen ein:");
}
//: The winner's place in the best-time list, before it is known.
std::string PlaceLabel() { return tk::Tr("main window", "Platz:"); }
//: The winner's place (%1) in the best-time list.
std::string PlaceOf(int rank) {
    return tk::Fill(tk::Tr("main window", "Platz: %1"), {std::to_string(rank)});
}

//: The name of the skull picture, shown when the stock cannot be turned over again.
std::string Skull() { return tk::Tr("main window", "Totenkopf"); }
//: The clock's name for a screen reader.
std::string PlayingTime() { return tk::Tr("main window", "Spielzeit"); }

std::string CannotTurn() {
    return tk::Tr("main window",
                  "Leider k\xC3\xB6nnen Sie den Stapel nicht mehr umdrehen. Wenn nichts mehr "
                  "geht, ist das Spiel verloren!");
}

std::string NoPlaceLeft() {
    return tk::Tr("main window",
                  "Inzwischen stehen 30 bessere Zeiten in der Bestzeitliste; Ihre Zeit bekommt "
                  "keinen Platz mehr.");
}

std::string Won() { return tk::Tr("main window", "Gratulation! Spiel gewonnen!"); }

std::string WonIn(const std::string& clock, int rank) {
    //: The name box's words for a screen reader: the time played (%1) and the place (%2).
    return tk::Fill(tk::Tr("main window", "gewonnen in %1, Platz: %2"),
                    {clock, std::to_string(rank)});
}

std::string StoredAtPlace(int rank) {
    //: Said after the name was entered: the place (%1) it was stored at.
    return tk::Fill(tk::Tr("main window", "gespeichert auf Platz %1"), {std::to_string(rank)});
}

std::string NewGameQuestion() { return tk::Tr("main window", "Neues Spiel?"); }

std::string PicturesMissing(const std::string& names, const std::string& folder) {
    //: The card pictures' file names (%1) and the folder they were looked for in (%2).
    return tk::Fill(tk::Tr("main window",
                           "Diese Bilder fehlen oder sind nicht lesbar: %1\n"
                           "Gesucht im Ordner: %2\n"
                           "Das Spiel l\xC3\xA4uft ohne sie weiter."),
                    {names, folder});
}

// --- the best-time list's messages ------------------------------------------

std::string LockHeld() {
    return tk::Tr("best times",
                  "Die Bestzeitliste ist gerade von einem anderen Spiel gesperrt; die letzten "
                  "Ergebnisse dieses Spiels sind noch nicht gespeichert.\nWeiter warten? Mit "
                  "\"Nein\" endet das Spiel ohne sie.");
}

std::string LockHeldOnMachine(const std::string& machine, const std::string& pid) {
    //: The other game's machine (%1) and process number (%2).
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste ist gerade von einem anderen Spiel (Rechner %1, "
                           "Prozess %2) gesperrt; die letzten Ergebnisse dieses Spiels sind noch "
                           "nicht gespeichert.\nWeiter warten? Mit \"Nein\" endet das Spiel ohne "
                           "sie."),
                    {machine, pid});
}

std::string LockHeldByGame(const std::string& pid) {
    //: The other game's process number (%1).
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste ist gerade von einem anderen Spiel (Prozess %1) "
                           "gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht "
                           "gespeichert.\nWeiter warten? Mit \"Nein\" endet das Spiel ohne sie."),
                    {pid});
}

std::string LockHeldByProgram(const std::string& program, const std::string& pid) {
    //: The other program's name (%1) and process number (%2).
    return tk::Fill(
        tk::Tr("best times",
               "Die Bestzeitliste ist gerade von einem anderen Programm (%1, Prozess %2) "
               "gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht "
               "gespeichert.\nWeiter warten? Mit \"Nein\" endet das Spiel ohne sie."),
        {program, pid});
}

// The best-time layer links no Qt and says why a file failed in German, the
// key of its translation under its own context.
std::string FileFailure(const std::string& german) {
    return tk::Tr("best-time file", german.c_str());
}

std::string FileFailure(const std::string& german, const std::string& place) {
    return tk::Fill(tk::Tr("best-time file", german.c_str()), {place});
}

std::string KeptElsewhere(const std::string& file, const std::string& reason,
                          const std::string& instead) {
    //: The list's file (%1), why it cannot be written (%2), the per-user file (%3).
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste %1 kann gerade nicht geschrieben werden: %2.\n"
                           "Die Ergebnisse werden einstweilen in %3 gespeichert und in die Liste "
                           "\xC3\xBC"
                           "bernommen, sobald sie wieder geschrieben werden kann."),
                    {file, reason, instead});
}

std::string SlowDisk(const std::string& file) {
    //: The list's file (%1).
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste %1 wird noch gespeichert; der Datentr\xC3\xA4ger "
                           "antwortet langsam.\nWeiter warten? Mit \"Nein\" endet das Spiel, "
                           "sobald das laufende Speichern fertig ist; sp\xC3\xA4tere Ergebnisse "
                           "dieses Spiels fehlen dann."),
                    {file});
}

std::string Unread(const std::string& reason, const std::string& file) {
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste konnte nicht gelesen werden: %1\n"
                           "Datei: %2\n"
                           "Sie bleibt, wie sie ist; die neuen Ergebnisse werden "
                           "gespeichert, sobald sie wieder lesbar ist."),
                    {reason, file});
}

std::string StartingListUnread(const std::string& reason, const std::string& file) {
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste konnte nicht gelesen werden: %1\n"
                           "Datei: %2\n"
                           "Die Datei bleibt, wie sie ist; das Spiel l\xC3\xA4uft ohne "
                           "die gespeicherten Bestzeiten weiter."),
                    {reason, file});
}

std::string NotUsed(const std::string& file, const std::string& reason,
                    const std::string& instead) {
    //: The list not used (%1), why (%2), and the file the results go to (%3).
    return tk::Fill(tk::Tr("best times",
                           "Die Bestzeitliste %1 wird nicht benutzt: %2.\nDie Ergebnisse werden "
                           "stattdessen in %3 gespeichert."),
                    {file, reason, instead});
}

std::string NotStored(const std::string& reason, const std::string& file) {
    return tk::Fill(
        tk::Tr("best times", "Die Bestzeitliste konnte nicht gespeichert werden: %1\nDatei: %2"),
        {reason, file});
}

// --- the best-time window --------------------------------------------------

std::string BestTimesTitle() { return tk::Tr("best-time window", "Highscores - Top 30"); }
std::string BestTimesOk() { return tk::Tr("best-time window", "Ok"); }
//: The button that clears the best-time list, after a question.
std::string ClearButton() { return tk::Tr("best-time window", "L\xC3\xB6schen"); }
std::string ReallyClear() {
    return tk::Tr("best-time window", "Soll die Highscore-Liste wirklich gel\xC3\xB6scht werden?");
}

std::string Statistics(const std::string& games, const std::string& wins, const std::string& share,
                       const std::string& gamesNow, const std::string& winsNow,
                       const std::string& shareNow) {
    //: Under the list: games (%1), wins (%2) and the wins' share (%3) over all
    //: runs, then the same since this run began (%4, %5, %6).
    return tk::Fill(tk::Tr("best-time window",
                           "Spiele %1 Gewonnen: %2 [%3]  Seit Spielstart %4 Gewonnen: %5 [%6]"),
                    {games, wins, share, gamesNow, winsNow, shareNow});
}

// --- the help window -------------------------------------------------------

std::string HelpTitle() { return tk::Tr("help window", "Hilfe"); }

std::string HelpFileMissing(const std::string& path) {
    return tk::Fill(
        tk::Tr("help window",
               "Die Hilfedatei \"%1\" fehlt, ist nicht lesbar oder ist keine RTF-Datei."),
        {path});
}

// --- the table's context menu ----------------------------------------------

std::string Bigger() { return tk::Tr("menu", "Größer"); }
std::string Smaller() { return tk::Tr("menu", "Kleiner"); }
std::string NormalSize() { return tk::Tr("menu", "Normale Größe"); }
std::string FourColour() { return tk::Tr("menu", "Vierfarbiges Blatt"); }
std::string HighContrast() { return tk::Tr("menu", "Hoher Kontrast"); }
std::string FitToWindow() { return tk::Tr("menu", "An Fenster anpassen"); }
std::string ShortSpeech() { return tk::Tr("menu", "Kurze Ansagen"); }
std::string Sounds() { return tk::Tr("menu", "T\xC3\xB6ne"); }

std::string OtherLanguage() {
    //: Offers the other language, named in its own words: the English
    //: game offers German.
    return tk::Tr("menu", "Sprache: English");
}

std::string NextStartIn(const std::string& language) {
    //: Names the language of this translation: said after the player chose it.
    return tk::TrIn(tk::Marked("menu", "Das Spiel spricht vom nächsten Start an Deutsch."),
                    language);
}

// --- the command line ------------------------------------------------------

std::string Usage() {
    return tk::Tr("command line",
                  "Aufruf: doppelpatience [--language SPRACHE] [QT-OPTION ...]\n"
                  "Doppelpatience, eine Patience mit zwei Kartenspielen (104 Karten).\n"
                  "\n"
                  "  -h, --help      diese Hilfe zeigen und beenden\n"
                  "      --version   die Version zeigen und beenden\n"
                  "      --language SPRACHE  die Sprache des Spiels für diesen Start:\n"
                  "                  de (Deutsch) oder en (Englisch)\n"
                  "\n"
                  "Alle anderen Argumente gehen an Qt, zum Beispiel:\n"
                  "  -platform NAME  die Plattform (xcb, wayland, offscreen, ...)\n"
                  "  -style NAME     der Stil der Knöpfe (Fusion, Windows, ...)\n"
                  "  -reverse        von rechts nach links\n"
                  "  -display ANZEIGE  der X-Server (unter X11)\n"
                  "\n"
                  "Die Bilder und der Hilfetext liegen im Programmordner, neben dem Programm.\n"
                  "Die Bestzeiten stehen in highscore.scr im Programmordner, wenn er beschreibbar\n"
                  "ist, sonst in $XDG_DATA_HOME/doppelpatience/highscore.scr\n"
                  "(ohne XDG_DATA_HOME: ~/.local/share/doppelpatience/highscore.scr).\n"
                  "Mehr in: man doppelpatience\n");
}

std::string Licence() {
    return tk::Tr(
        "command line",
        "Copyright (C) 2026 die Doppelpatience-Entwickler\n"
        "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
        "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
        "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}

std::string UnknownLanguage(const std::string& language, const std::string& languages) {
    //: The language asked for (%1) and the languages the game speaks (%2).
    return tk::Fill(
        tk::Tr("command line", "doppelpatience: die Sprache \"%1\" gibt es nicht; es gibt: %2\n"),
        {language, languages});
}

}  // namespace shell::texts
