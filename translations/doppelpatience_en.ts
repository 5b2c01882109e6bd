<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>best times</name>
    <message>
        <source>Die Bestzeitliste ist gerade von einem anderen Spiel gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht gespeichert.
Weiter warten? Mit &quot;Nein&quot; endet das Spiel ohne sie.</source>
        <translation>The best-time list is locked by another game just now; the latest results of this game are not stored yet.
Wait on? With &quot;No&quot; the game ends without them.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste konnte nicht gelesen werden: %1
Datei: %2
Die Datei bleibt, wie sie ist; das Spiel läuft ohne die gespeicherten Bestzeiten weiter.</source>
        <translation>The best-time list could not be read: %1
File: %2
The file is left as it is; the game goes on without the stored best times.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste konnte nicht gelesen werden: %1
Datei: %2
Sie bleibt, wie sie ist; die neuen Ergebnisse werden gespeichert, sobald sie wieder lesbar ist.</source>
        <translation>The best-time list could not be read: %1
File: %2
It is left as it is; the new results are stored as soon as it can be read again.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste konnte nicht gespeichert werden: %1
Datei: %2</source>
        <translation>The best-time list could not be stored: %1
File: %2</translation>
    </message>
    <message>
        <source>Die Bestzeitliste ist gerade von einem anderen Spiel (Rechner %1, Prozess %2) gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht gespeichert.
Weiter warten? Mit &quot;Nein&quot; endet das Spiel ohne sie.</source>
        <extracomment>The other game&apos;s machine (%1) and process number (%2).</extracomment>
        <translation>The best-time list is locked by another game just now (machine %1, process %2); the latest results of this game are not stored yet.
Wait on? With &quot;No&quot; the game ends without them.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste %1 wird nicht benutzt: %2.
Die Ergebnisse werden stattdessen in %3 gespeichert.</source>
        <extracomment>The list not used (%1), why (%2), and the file the results go to (%3).</extracomment>
        <translation>The best-time list %1 is not used: %2.
The results are stored in %3 instead.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste ist gerade von einem anderen Spiel (Prozess %1) gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht gespeichert.
Weiter warten? Mit &quot;Nein&quot; endet das Spiel ohne sie.</source>
        <extracomment>The other game&apos;s process number (%1).</extracomment>
        <translation>The best-time list is locked by another game just now (process %1); the latest results of this game are not stored yet.
Wait on? With &quot;No&quot; the game ends without them.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste ist gerade von einem anderen Programm (%1, Prozess %2) gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht gespeichert.
Weiter warten? Mit &quot;Nein&quot; endet das Spiel ohne sie.</source>
        <extracomment>The other program&apos;s name (%1) and process number (%2).</extracomment>
        <translation>The best-time list is locked by another program just now (%1, process %2); the latest results of this game are not stored yet.
Wait on? With &quot;No&quot; the game ends without them.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste %1 kann gerade nicht geschrieben werden: %2.
Die Ergebnisse werden einstweilen in %3 gespeichert und in die Liste übernommen, sobald sie wieder geschrieben werden kann.</source>
        <extracomment>The list&apos;s file (%1), why it cannot be written (%2), the per-user file (%3).</extracomment>
        <translation>The best-time list %1 cannot be written just now: %2.
Meanwhile the results are stored in %3 and taken into the list as soon as it can be written again.</translation>
    </message>
    <message>
        <source>Die Bestzeitliste %1 wird noch gespeichert; der Datenträger antwortet langsam.
Weiter warten? Mit &quot;Nein&quot; endet das Spiel, sobald das laufende Speichern fertig ist; spätere Ergebnisse dieses Spiels fehlen dann.</source>
        <extracomment>The list&apos;s file (%1).</extracomment>
        <translation>The best-time list %1 is still being saved; the disk is answering slowly.
Wait on? With &quot;No&quot; the game ends as soon as the save under way is done; later results of this game are then missing.</translation>
    </message>
</context>
<context>
    <name>best-time file</name>
    <message>
        <source>Keine Leseberechtigung</source>
        <translation>No permission to read</translation>
    </message>
    <message>
        <source>Keine Schreibberechtigung</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>Der Ordner wurde nicht gefunden</source>
        <translation>The folder was not found</translation>
    </message>
    <message>
        <source>An Stelle der Datei steht ein Ordner</source>
        <translation>A folder stands in the place of the file</translation>
    </message>
    <message>
        <source>Fehler beim Lesen vom Datenträger</source>
        <translation>Error reading from the disk</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben auf den Datenträger</source>
        <translation>Error writing to the disk</translation>
    </message>
    <message>
        <source>Die Verknüpfung führt im Kreis</source>
        <translation>The symbolic link leads round in a circle</translation>
    </message>
    <message>
        <source>An Stelle der Datei steht keine gewöhnliche Datei</source>
        <translation>Something other than a plain file stands in the place of the file</translation>
    </message>
    <message>
        <source>An Stelle der Datei steht eine Verknüpfung, die weder Sie noch der Administrator angelegt haben</source>
        <translation>A symbolic link that neither you nor the administrator made stands in the place of the file</translation>
    </message>
    <message>
        <source>An Stelle des Ordners steht eine Datei: %1</source>
        <extracomment>The folder on the way to the list that is a file (%1).</extracomment>
        <translation>A file stands in the place of the folder: %1</translation>
    </message>
</context>
<context>
    <name>best-time window</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Löschen</source>
        <extracomment>The button that clears the best-time list, after a question.</extracomment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Highscores - Top 30</source>
        <translation>Best times - top 30</translation>
    </message>
    <message>
        <source>Soll die Highscore-Liste wirklich gelöscht werden?</source>
        <translation>Do you really want to clear the best-time list?</translation>
    </message>
    <message>
        <source>Spiele %1 Gewonnen: %2 [%3]  Seit Spielstart %4 Gewonnen: %5 [%6]</source>
        <extracomment>Under the list: games (%1), wins (%2) and the wins&apos; share (%3) over all runs, then the same since this run began (%4, %5, %6).</extracomment>
        <translation>Games %1 Won: %2 [%3]  This run %4 Won: %5 [%6]</translation>
    </message>
</context>
<context>
    <name>card names</name>
    <message>
        <source>Herz</source>
        <translation>Hearts</translation>
    </message>
    <message>
        <source>Pik</source>
        <translation>Spades</translation>
    </message>
    <message>
        <source>Karo</source>
        <translation>Diamonds</translation>
    </message>
    <message>
        <source>Kreuz</source>
        <translation>Clubs</translation>
    </message>
    <message>
        <source>As</source>
        <translation>Ace</translation>
    </message>
    <message>
        <source>Bube</source>
        <translation>Jack</translation>
    </message>
    <message>
        <source>Dame</source>
        <translation>Queen</translation>
    </message>
    <message>
        <source>König</source>
        <translation>King</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A card&apos;s name: %1 its suit, %2 its rank (&quot;Herz 7&quot;, &quot;Pik Dame&quot;).</extracomment>
        <translation>%2 of %1</translation>
    </message>
</context>
<context>
    <name>command line</name>
    <message>
        <source>Aufruf: doppelpatience [--language SPRACHE] [QT-OPTION ...]
Doppelpatience, eine Patience mit zwei Kartenspielen (104 Karten).

  -h, --help      diese Hilfe zeigen und beenden
      --version   die Version zeigen und beenden
      --language SPRACHE  die Sprache des Spiels für diesen Start:
                  de (Deutsch) oder en (Englisch)

Alle anderen Argumente gehen an Qt, zum Beispiel:
  -platform NAME  die Plattform (xcb, wayland, offscreen, ...)
  -style NAME     der Stil der Knöpfe (Fusion, Windows, ...)
  -reverse        von rechts nach links
  -display ANZEIGE  der X-Server (unter X11)

Die Bilder und der Hilfetext liegen im Programmordner, neben dem Programm.
Die Bestzeiten stehen in highscore.scr im Programmordner, wenn er beschreibbar
ist, sonst in $XDG_DATA_HOME/doppelpatience/highscore.scr
(ohne XDG_DATA_HOME: ~/.local/share/doppelpatience/highscore.scr).
Mehr in: man doppelpatience
</source>
        <translation>Usage: doppelpatience [--language LANGUAGE] [QT-OPTION ...]
Doppelpatience, a patience with two packs of cards (104 cards).

  -h, --help      show this help and exit
      --version   show the version and exit
      --language LANGUAGE  the game&apos;s language for this run:
                  de (German) or en (English)

Every other argument goes to Qt, for example:
  -platform NAME  the platform (xcb, wayland, offscreen, ...)
  -style NAME     the style of the buttons (Fusion, Windows, ...)
  -reverse        right to left
  -display DISPLAY  the X server (on X11)

The pictures and the help text lie in the program folder, beside the program.
The best times are kept in highscore.scr in the program folder where it can be
written, else in $XDG_DATA_HOME/doppelpatience/highscore.scr
(without XDG_DATA_HOME: ~/.local/share/doppelpatience/highscore.scr).
More in: man doppelpatience
</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 die Doppelpatience-Entwickler
Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie können sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
</source>
        <translation>Copyright (C) 2026 the Doppelpatience developers
License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</translation>
    </message>
    <message>
        <source>doppelpatience: die Sprache &quot;%1&quot; gibt es nicht; es gibt: %2
</source>
        <extracomment>The language asked for (%1) and the languages the game speaks (%2).</extracomment>
        <translation>doppelpatience: there is no language &quot;%1&quot;; there are: %2
</translation>
    </message>
</context>
<context>
    <name>help window</name>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Die Hilfedatei &quot;%1&quot; fehlt, ist nicht lesbar oder ist keine RTF-Datei.</source>
        <translation>The help file &quot;%1&quot; is missing, cannot be read or is no RTF file.</translation>
    </message>
</context>
<context>
    <name>main window</name>
    <message>
        <source>Doppelpatience V1.6 - zwei Spiele, zehn Reihen, acht Ablagen</source>
        <translation>Doppelpatience V1.6 - two packs, ten columns, eight foundations</translation>
    </message>
    <message>
        <source>Platz: %1</source>
        <extracomment>The winner&apos;s place (%1) in the best-time list.</extracomment>
        <translation>Place: %1</translation>
    </message>
    <message>
        <source>Leider können Sie den Stapel nicht mehr umdrehen. Wenn nichts mehr geht, ist das Spiel verloren!</source>
        <translation>Sorry, the stock cannot be turned over any more. When no move is left, the game is lost!</translation>
    </message>
    <message>
        <source>Inzwischen stehen 30 bessere Zeiten in der Bestzeitliste; Ihre Zeit bekommt keinen Platz mehr.</source>
        <translation>Meanwhile the best-time list holds 30 better times; your time no longer gets a place.</translation>
    </message>
    <message>
        <source>Gratulation! Spiel gewonnen!</source>
        <translation>Congratulations! Game won!</translation>
    </message>
    <message>
        <source>gewonnen in %1, Platz: %2</source>
        <extracomment>The name box&apos;s words for a screen reader: the time played (%1) and the place (%2).</extracomment>
        <translation>won in %1, place: %2</translation>
    </message>
    <message>
        <source>Eintrag in die Bestzeitliste</source>
        <extracomment>The caption of the frame in which a winner types a name for the best-time list.</extracomment>
        <translation>Entry in the best-time list</translation>
    </message>
    <message>
        <source>Gratulation, bitte geben Sie Ihren Namen ein:</source>
        <translation>Congratulations, please enter your name:</translation>
    </message>
    <message>
        <source>Platz:</source>
        <extracomment>The winner&apos;s place in the best-time list, before it is known.</extracomment>
        <translation>Place:</translation>
    </message>
    <message>
        <source>neues Spiel</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Bestzeiten</source>
        <translation>Best times</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Totenkopf</source>
        <extracomment>The name of the skull picture, shown when the stock cannot be turned over again.</extracomment>
        <translation>Skull</translation>
    </message>
    <message>
        <source>Spielzeit</source>
        <extracomment>The clock&apos;s name for a screen reader.</extracomment>
        <translation>Game time</translation>
    </message>
    <message>
        <source>Diese Bilder fehlen oder sind nicht lesbar: %1
Gesucht im Ordner: %2
Das Spiel läuft ohne sie weiter.</source>
        <extracomment>The card pictures&apos; file names (%1) and the folder they were looked for in (%2).</extracomment>
        <translation>These pictures are missing or cannot be read: %1
Looked for in the folder: %2
The game goes on without them.</translation>
    </message>
    <message>
        <source>Neues Spiel?</source>
        <translation>New game?</translation>
    </message>
    <message>
        <source>gespeichert auf Platz %1</source>
        <extracomment>Said after the name was entered: the place (%1) it was stored at.</extracomment>
        <translation>stored in place %1</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>Größer</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Kleiner</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Normale Größe</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Vierfarbiges Blatt</source>
        <translation>Four-colour pack</translation>
    </message>
    <message>
        <source>Hoher Kontrast</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Sprache: English</source>
        <extracomment>Offers the other language, named in its own words: the English game offers German.</extracomment>
        <translation>Language: Deutsch</translation>
    </message>
    <message>
        <source>Das Spiel spricht vom nächsten Start an Deutsch.</source>
        <extracomment>Names the language of this translation: said after the player chose it.</extracomment>
        <translation>The game speaks English from its next start.</translation>
    </message>
    <message>
        <source>An Fenster anpassen</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Kurze Ansagen</source>
        <translation>Short announcements</translation>
    </message>
    <message>
        <source>Töne</source>
        <translation>Sounds</translation>
    </message>
</context>
<context>
    <name>message box</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>places</name>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message numerus="yes">
        <source>%n Karten</source>
        <comment>%n Karte</comment>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>ausgewählt: %1</source>
        <translation>selected: %1</translation>
    </message>
    <message>
        <source>Reihe %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Ablagestapel %1</source>
        <translation>Foundation %1</translation>
    </message>
    <message>
        <source>verdeckter Stapel</source>
        <translation>stock</translation>
    </message>
    <message>
        <source>offener Ablagestapel</source>
        <translation>waste</translation>
    </message>
    <message numerus="yes">
        <source>%n verdeckte Karten</source>
        <comment>%n verdeckte Karte</comment>
        <translation>
            <numerusform>%n face-down card</numerusform>
            <numerusform>%n face-down cards</numerusform>
        </translation>
    </message>
    <message>
        <source>eine wartende Karte, noch verdeckt</source>
        <translation>a waiting card, still face down</translation>
    </message>
    <message>
        <source>lässt sich nicht mehr umdrehen</source>
        <translation>cannot be turned over any more</translation>
    </message>
    <message>
        <source>lässt sich noch einmal umdrehen</source>
        <translation>can be turned over once more</translation>
    </message>
    <message>
        <source>lässt sich noch zweimal umdrehen</source>
        <translation>can be turned over twice more</translation>
    </message>
    <message>
        <source>keine Karte darunter</source>
        <translation>no card under it</translation>
    </message>
    <message numerus="yes">
        <source>darunter %n Karten</source>
        <comment>darunter %n Karte</comment>
        <translation>
            <numerusform>%n card under it</numerusform>
            <numerusform>%n cards under it</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>bis %1, %n Karten</source>
        <comment>bis %1, %n Karte</comment>
        <extracomment>The run&apos;s deepest card (%1) and its length (%n).</extracomment>
        <translation>
            <numerusform>to %1, %n card</numerusform>
            <numerusform>to %1, %n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A place&apos;s name (%1) and what lies there (%2): &quot;Reihe 3: Pik 7&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>results</name>
    <message>
        <source>eine wartende Karte</source>
        <translation>a waiting card</translation>
    </message>
    <message numerus="yes">
        <source>%1 bis %2, %n Karten</source>
        <comment>%1 bis %2, %n Karte</comment>
        <extracomment>A run of cards: its deepest (%1) to its exposed card (%2), %n cards.</extracomment>
        <translation>
            <numerusform>%1 to %2, %n card</numerusform>
            <numerusform>%1 to %2, %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>noch %n Karten</source>
        <comment>noch %n Karte</comment>
        <translation>
            <numerusform>%n card left</numerusform>
            <numerusform>%n cards left</numerusform>
        </translation>
    </message>
    <message>
        <source>Stapel leer</source>
        <translation>stock empty</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>die leere %1</source>
        <translation>the empty %1</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <extracomment>A card (%1) in its column (%2).</extracomment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>aufgedeckt: %1</source>
        <translation>turned up: %1</translation>
    </message>
    <message>
        <source>umgedreht: %1, %2</source>
        <extracomment>The new round (%1) and how often it can still be turned (%2).</extracomment>
        <translation>turned over: %1, %2</translation>
    </message>
    <message>
        <source>%1 auf %2</source>
        <extracomment>A run or card (%1) laid onto its target (%2).</extracomment>
        <translation>%1 onto %2</translation>
    </message>
    <message>
        <source>%1 passt nicht auf %2</source>
        <translation>%1 does not go onto %2</translation>
    </message>
    <message>
        <source>ausgewählt: %1</source>
        <translation>selected: %1</translation>
    </message>
    <message>
        <source>ausgewählt bleibt %1</source>
        <translation>%1 stays selected</translation>
    </message>
    <message>
        <source>%1 kann nicht abgelegt werden</source>
        <translation>%1 cannot go to a foundation</translation>
    </message>
    <message>
        <source>%1 ist leer</source>
        <translation>%1 is empty</translation>
    </message>
    <message numerus="yes">
        <source>%n verdeckt</source>
        <comment>%n verdeckt</comment>
        <translation>
            <numerusform>%n face down</numerusform>
            <numerusform>%n face down</numerusform>
        </translation>
    </message>
    <message>
        <source>Noch kein Spiel: F2 gibt ein neues Spiel</source>
        <translation>No game yet: F2 deals a new game</translation>
    </message>
    <message>
        <source>Ablagestapel %1</source>
        <extracomment>The foundations&apos; top cards, each after its number: &quot;1 Herz As, 2 leer, ...&quot;.</extracomment>
        <translation>Foundations %1</translation>
    </message>
    <message>
        <source>Ablagestapel alle leer</source>
        <translation>Foundations all empty</translation>
    </message>
    <message>
        <source>Neues Spiel gegeben; %1; %2</source>
        <translation>New game dealt; %1; %2</translation>
    </message>
    <message>
        <source>Auswahl aufgehoben: %1</source>
        <translation>selection dropped: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1, bis %2, %n Karten</source>
        <comment>%1, bis %2, %n Karte</comment>
        <extracomment>A column&apos;s run by its ends: its exposed card (%1), its deepest (%2), %n cards.</extracomment>
        <translation>
            <numerusform>%1, to %2, %n card</numerusform>
            <numerusform>%1, to %2, %n cards</numerusform>
        </translation>
    </message>
    <message>
        <source>umgedreht: %1, %2, %3</source>
        <extracomment>The waste turned over into a new stock: what is left (%1), the new round (%2) and how often it can still be turned (%3).</extracomment>
        <translation>turned over: %1, %2, %3</translation>
    </message>
    <message>
        <source>%1: %2; nimmt keinen Klick an</source>
        <extracomment>A foundation (%1) and its top card (%2); it only shows.</extracomment>
        <translation>%1: %2; takes no click</translation>
    </message>
    <message>
        <source>nichts ausgewählt</source>
        <translation>nothing selected</translation>
    </message>
    <message>
        <source>Von hier lässt sich nichts legen: nur aus einer Reihe oder vom offenen Ablagestapel</source>
        <translation>Nothing can be laid from here: only from a column or from the waste</translation>
    </message>
    <message>
        <source>Quelle und Ziel sind dieselbe Reihe</source>
        <translation>Source and target are the same column</translation>
    </message>
    <message>
        <source>Noch nichts gesagt</source>
        <translation>Nothing said yet</translation>
    </message>
</context>
<context>
    <name>screen reader</name>
    <message>
        <source>Klick</source>
        <extracomment>The name of a place&apos;s action on the screen reader&apos;s list: a single click.</extracomment>
        <translation>Click</translation>
    </message>
    <message>
        <source>Doppelklick</source>
        <extracomment>The name of a place&apos;s action on the screen reader&apos;s list: a double-click.</extracomment>
        <translation>Double-click</translation>
    </message>
    <message>
        <source>wie ein Mausklick auf diese Stelle, wie die Taste K</source>
        <extracomment>What the click action does, and the key that does the same.</extracomment>
        <translation>as a mouse click on this place, as the K key</translation>
    </message>
    <message>
        <source>wie ein Doppelklick auf diese Stelle, wie die Taste D</source>
        <extracomment>What the double-click action does, and the key that does the same.</extracomment>
        <translation>as a double-click on this place, as the D key</translation>
    </message>
</context>
<context>
    <name>status line</name>
    <message numerus="yes">
        <source>%1.Runde: %n Karten heben</source>
        <comment>%1.Runde: %n Karte heben</comment>
        <extracomment>The status line: the round (%1) and how many cards a click turns up (%n).</extracomment>
        <translation>
            <numerusform>Round %1: turn %n card</numerusform>
            <numerusform>Round %1: turn %n cards</numerusform>
        </translation>
    </message>
</context>
</TS>
