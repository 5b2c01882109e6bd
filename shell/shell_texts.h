#pragma once
// Every text of the windows a player meets, in the loaded language: the main
// window's captions, buttons and boxes, the best-time list's messages, the
// best-time window, the help window, the context menu and the command line's
// answers. Each text is a whole sentence with its numbered arguments filled
// in, so a translation may order the words its own way. A translator finds
// the windows' words here and nowhere else.

#include <string>

namespace shell::texts {

// --- the main window -------------------------------------------------------
std::string MainTitle();        // "Doppelpatience V1.6 - zwei Spiele, zehn Reihen, acht Ablagen"
std::string NewGameButton();    // "neues Spiel"
std::string BestTimesButton();  // "Bestzeiten"
std::string HelpButton();       // "Hilfe"
std::string EndButton();        // "Beenden"
std::string EntryFrame();       // "Eintrag in die Bestzeitliste"
std::string NamePrompt();       // "Gratulation, bitte geben Sie Ihren Namen ein:"
std::string PlaceLabel();       // "Platz:", before the place is known
std::string PlaceOf(int rank);  // "Platz: 3"
std::string Skull();            // "Totenkopf", the picture's name for a screen reader
std::string PlayingTime();      // "Spielzeit", the clock's name for a screen reader
std::string CannotTurn();       // the stock cannot be turned over again
std::string NoPlaceLeft();      // better times filled the list during the name's wait
std::string Won();              // "Gratulation! Spiel gewonnen!"
// The name box's words for a screen reader: "gewonnen in 4:05, Platz: 3".
std::string WonIn(const std::string& clock, int rank);
std::string StoredAtPlace(int rank);  // "gespeichert auf Platz 3"
std::string NewGameQuestion();        // "Neues Spiel?"
// The card pictures that could not be read, and the folder they were looked for in.
std::string PicturesMissing(const std::string& names, const std::string& folder);

// --- the best-time list's messages ------------------------------------------
// Another game or program holds the list's lock, by what is known of it.
std::string LockHeld();
std::string LockHeldOnMachine(const std::string& machine, const std::string& pid);
std::string LockHeldByGame(const std::string& pid);
std::string LockHeldByProgram(const std::string& program, const std::string& pid);
// Why the file failed, from the best-time layer's German words; a sentence
// that names a place has %1 for it.
std::string FileFailure(const std::string& german);
std::string FileFailure(const std::string& german, const std::string& place);
// The list in the program folder cannot be written for now, and where the
// results are kept until it can.
std::string KeptElsewhere(const std::string& file, const std::string& reason,
                          const std::string& instead);
// "Beenden" while the list's write waits for a slow disk.
std::string SlowDisk(const std::string& file);
// The list cannot be read; it stays as it is until it can.
std::string Unread(const std::string& reason, const std::string& file);
// The starting list of a per-user list not made yet cannot be read.
std::string StartingListUnread(const std::string& reason, const std::string& file);
// The list in the program folder is not used, and where the results go instead.
std::string NotUsed(const std::string& file, const std::string& reason, const std::string& instead);
std::string NotStored(const std::string& reason, const std::string& file);

// --- the best-time window --------------------------------------------------
std::string BestTimesTitle();  // "Highscores - Top 30"
std::string BestTimesOk();     // "Ok"
std::string ClearButton();     // "Löschen"
std::string ReallyClear();     // "Soll die Highscore-Liste wirklich gelöscht werden?"
// The games and wins over all runs and since this run began, each with its
// share of wins.
std::string Statistics(const std::string& games, const std::string& wins, const std::string& share,
                       const std::string& gamesNow, const std::string& winsNow,
                       const std::string& shareNow);

// --- the help window -------------------------------------------------------
std::string HelpTitle();  // "Hilfe"
std::string HelpFileMissing(const std::string& path);

// --- the table's context menu ----------------------------------------------
std::string Bigger();         // "Größer"
std::string Smaller();        // "Kleiner"
std::string NormalSize();     // "Normale Größe"
std::string FourColour();     // "Vierfarbiges Blatt"
std::string HighContrast();   // "Hoher Kontrast"
std::string FitToWindow();    // "An Fenster anpassen"
std::string ShortSpeech();    // "Kurze Ansagen"
std::string Sounds();         // "Töne"
std::string OtherLanguage();  // "Sprache: English"
// That the game speaks `language` from the next start on, said in that language.
std::string NextStartIn(const std::string& language);

// --- the command line ------------------------------------------------------
std::string Usage();    // the answer to --help
std::string Licence();  // the copyright and licence after the version
// A language asked for that the game does not speak, and those it does.
std::string UnknownLanguage(const std::string& language, const std::string& languages);

}  // namespace shell::texts
