#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition for a screen reader: the picture is named and takes
the keys, the page's language is the edition's, and the page's polite
live region says in words what the screen shows after each of a table of
situations (the title, a menu opened, a dialog with its setting, a peg
entered, a row scored, a game solved, a game lost, the rules at F1 page by
page, the copyright screen, a game started, the board read back at F4
after three rows and again at F8, the end of the program, the record at
F2, the help at F3 and a peg taken back by Backspace), in German, English
and French; the live region never takes the focus, and once the program
has ended the button that starts it again has it. Backspace reaches the
game, not the browser's history. The games are in the page's storage the
moment they end, and the record read after a reload counts them.

    screen_reader_test.py WEB_DIR"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from game_page import RECORD_KEY, heard_all, open_page, type_keys  # noqa: E402

# Each text the live region shows, as it changes.
LISTEN = """(function () {
  window.spoken = [];
  var said = document.getElementById("said");
  new MutationObserver(function () { spoken.push(said.textContent); })
    .observe(said, { childList: true, characterData: true, subtree: true });
})()"""

# The first level-1 game at the test clock hides 8 7 2 6 3.
FIRST_TRY, SOLUTION = "72638", "87263"

# Per language: the page's lang, the fullscreen button's name and the
# manifest the page names.
LANGUAGE_NAMES = {"German": ["de", "Vollbild (Alt+Enter)", "manifest.webmanifest"],
                  "English": ["en", "Full screen (Alt+Enter)", "manifest.en.webmanifest"],
                  "French": ["fr", "Plein écran (Alt+Entrée)", "manifest.fr.webmanifest"]}

# Per language: the start screen's button; then per situation the keys
# that bring it (none: it follows the one before) and what the live region
# then says.
EDITIONS = {
    "German": ("/L:DE", [
        ("title", None, "Quintara, Version 2.0, DIENSTAG, 07.03.1995. Menüs: SPIEL, PROGRAMM."),
        ("record", "\x02", "BILANZ  1/3: OHNE HILFE. GESPIELT: Level 1 0, Level 2 0, zusammen 0. ..."),
        ("menu open", "\x1bs", "Menü SPIEL: LEVEL 1 = EINFACHE KOMBINATION, LEVEL 2 = MEHRFACH KOMBINATION, "
                           "SETUP A = CURSOR - DARSTELLUNG, SETUP B = CURSOR - LEUCHTDAUER, "
                           "SETUP C = CURSOR - EINZELTASTE. Markiert: LEVEL 1 = EINFACHE KOMBINATION."),
        ("highlight moved", "\x28", "LEVEL 2 = MEHRFACH KOMBINATION"),
        ("dialog", "a", "Einstellung Cursor-Darstellung. Auswahl: 1. FARBWECHSELND, 2. NUR SCHWARZ. "
                        "Markiert: 1. FARBWECHSELND."),
        ("peg entered", "1s1" + FIRST_TRY[0], "Versuch 1, Stift 1: Farbe 7."),
        ("row scored", FIRST_TRY[1:], "Versuch 1, Stift 5: Farbe 8. Versuch 1: Farben 5, Positionen 0."),
        ("help", "\x03", "HILFE  1/2: NOCH MÖGLICHE KOMBINATIONEN: 44 ..."),
        ("peg taken back", "\x1b1\x7f", "Versuch 2, Stift 1 wieder frei."),
        ("solution revealed", SOLUTION, "Versuch 2, Stift 5: Farbe 3. Versuch 2: Farben 5, Positionen 5. "
                                        "Die Lösung: 8 7 2 6 3."),
        ("wait prompt", None, "WEITER MIT BELIEBIGER TASTE ODER BELIEBIGEM MAUSKLICK"),
        ("solved", " ", "Gelöst mit dem 2. Spielzug. KAUM ZU GLAUBEN, SO GUT, EINFACH SPITZE !!!"),
        ("wait prompt", None, "WEITER MIT BELIEBIGER TASTE ODER BELIEBIGEM MAUSKLICK"),
        ("lost", " s1." + "1" * 100 + ". ", "Nicht gelöst. LEIDER VERLOREN, DIE 20 VERSUCHE WAREN WOHL ZU WENIG, "
                                      "VIELLEICHT LAG ES AN ZU SCHLECHTER KONZENTRATION !!!"),
        ("wait prompt", None, "WEITER MIT BELIEBIGER TASTE ODER BELIEBIGEM MAUSKLICK"),
        ("rules page 1", "... .\x01", "SPIELREGELN  1/4: DAS ZIEL DER COMPUTER VERSTECKT EINE KOMBINATION AUS ..."),
        ("rules page 4", "   ", "SPIELREGELN  4/4: HILFE UND ENDE ... VORLESEN: F4 DAS BRETT IM SPIEL, "
                                "F8 DEN LETZTEN SATZ. ... BELIEBIGE TASTE ODER MAUSKLICK: SCHLIESSEN"),
        ("copyright", " pc", "PROGRAMMIERT VON : ..."),
        # (The bar opens again at PROGRAMM, where "s" would be SOUNDS.)
        ("game start", " \x251", "Level 1, alle Farben verschieden; Versuch 1."),
        ("board read", FIRST_TRY * 3 + "\x04", "re:Versuch 1: 7 2 6 3 8; Farben \\d, Positionen \\d\\. "
                                              "Versuch 2: 7 2 6 3 8; Farben \\d, Positionen \\d\\. "
                                              "Versuch 3: 7 2 6 3 8; Farben \\d, Positionen \\d\\. Jetzt Versuch 4\\."),
        ("board again", "\x08", "re:Versuch 1: 7 2 6 3 8; .* Jetzt Versuch 4\\."),
        ("program end", "\x1b.. ..X", "Quintara ist beendet."),
    ]),
    "English": ("/L:EN", [
        ("title", None, "Quintara, version 2.0, TUESDAY, 7 MARCH 1995. Menus: GAME, PROGRAM."),
        ("record", "\x02", "RECORD  1/3: WITHOUT HELP. PLAYED: level 1 0, level 2 0, both 0. ..."),
        ("menu open", "\x1bg", "Menu GAME: LEVEL 1 = ALL COLOURS DIFFER, LEVEL 2 = COLOURS MAY REPEAT, "
                           "SETUP A = CURSOR - DISPLAY, SETUP B = CURSOR - GLOW TIME, "
                           "SETUP C = CURSOR - CONFIRM KEY. Highlighted: LEVEL 1 = ALL COLOURS DIFFER."),
        ("highlight moved", "\x28", "LEVEL 2 = COLOURS MAY REPEAT"),
        ("dialog", "a", "Setting: cursor display. Choices: 1. CHANGING COLOURS, 2. BLACK ONLY. "
                        "Highlighted: 1. CHANGING COLOURS."),
        ("peg entered", "1g1" + FIRST_TRY[0], "Try 1, peg 1: colour 7."),
        ("row scored", FIRST_TRY[1:], "Try 1, peg 5: colour 8. Try 1: colours 5, positions 0."),
        ("help", "\x03", "HELP  1/2: COMBINATIONS STILL POSSIBLE: 44 ..."),
        ("peg taken back", "\x1b1\x7f", "Try 2, peg 1 taken back."),
        ("solution revealed", SOLUTION, "Try 2, peg 5: colour 3. Try 2: colours 5, positions 5. "
                                        "The solution: 8 7 2 6 3."),
        ("wait prompt", None, "PRESS ANY KEY OR CLICK TO CONTINUE"),
        ("solved", " ", "Found on try 2. HARD TO BELIEVE, SO GOOD, SIMPLY SUPERB!!!"),
        ("wait prompt", None, "PRESS ANY KEY OR CLICK TO CONTINUE"),
        ("lost", " g1." + "1" * 100 + ". ", "Not found. SORRY, LOST: 20 TRIES WERE NOT ENOUGH THIS TIME, "
                                      "PERHAPS YOUR CONCENTRATION WAS NOT AT ITS BEST!!!"),
        ("wait prompt", None, "PRESS ANY KEY OR CLICK TO CONTINUE"),
        ("rules page 1", "... .\x01", "RULES  1/4: THE GOAL THE COMPUTER HIDES A COMBINATION OF FIVE PEGS ..."),
        ("rules page 4", "   ", "RULES  4/4: HELP AND LEAVING ... READ ALOUD: F4 THE BOARD IN A GAME, "
                                "F8 THE LAST SENTENCE. ... ANY KEY OR CLICK: CLOSE"),
        ("copyright", " pc", "PROGRAMMED BY: ..."),
        ("game start", " g1", "Level 1, all colours differ; try 1."),
        ("board read", FIRST_TRY * 3 + "\x04", "re:Try 1: 7 2 6 3 8; colours \\d, positions \\d\\. "
                                              "Try 2: 7 2 6 3 8; colours \\d, positions \\d\\. "
                                              "Try 3: 7 2 6 3 8; colours \\d, positions \\d\\. Now try 4\\."),
        ("board again", "\x08", "re:Try 1: 7 2 6 3 8; .* Now try 4\\."),
        ("program end", "\x1b.. ..X", "Quintara has ended."),
    ]),
    "French": ("/L:FR", [
        ("title", None, "Quintara, version 2.0, MARDI, 07/03/1995. Menus : JEU, PROGRAMME."),
        ("record", "\x02", "BILAN  1/3 : SANS AIDE. PARTIES JOUÉES : niveau 1 0, niveau 2 0, total 0. ..."),
        ("menu open", "\x1bj", "Menu JEU : NIVEAU 1 = COULEURS UNIQUES, NIVEAU 2 = COULEURS RÉPÉTÉES, "
                           "OPTION A = AFFICHAGE CURSEUR, OPTION B = DURÉE PAR COULEUR, "
                           "OPTION C = TOUCHE VALIDER. En surbrillance : NIVEAU 1 = COULEURS UNIQUES."),
        ("highlight moved", "\x28", "NIVEAU 2 = COULEURS RÉPÉTÉES"),
        ("dialog", "a", "Option : affichage du curseur. Choix : 1. COULEURS CHANGEANTES, 2. NOIR SEULEMENT. "
                        "En surbrillance : 1. COULEURS CHANGEANTES."),
        ("peg entered", "1j1" + FIRST_TRY[0], "Essai 1, pion 1 : couleur 7."),
        ("row scored", FIRST_TRY[1:], "Essai 1, pion 5 : couleur 8. Essai 1 : couleurs 5, positions 0."),
        ("help", "\x03", "AIDE  1/2 : COMBINAISONS ENCORE POSSIBLES : 44 ..."),
        ("peg taken back", "\x1b1\x7f", "Essai 2, pion 1 retiré."),
        ("solution revealed", SOLUTION, "Essai 2, pion 5 : couleur 3. Essai 2 : couleurs 5, positions 5. "
                                        "La solution : 8 7 2 6 3."),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("solved", " ", "Trouvé à l'essai 2. EN DEUX COUPS ? INCROYABLE, TOUT SIMPLEMENT GÉNIAL !!!"),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("lost", " j1." + "1" * 100 + ". ", "Pas trouvé. PERDU, LES 20 ESSAIS N'ONT PAS SUFFI CETTE FOIS-CI, "
                                      "LA CONCENTRATION N'ÉTAIT SANS DOUTE PAS AU RENDEZ-VOUS !"),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("rules page 1", "... .\x01", "REGLES DU JEU  1/4 : ..."),
        ("rules page 4", "   ", "REGLES DU JEU  4/4 : AIDE ET SORTIE ... LECTURE A VOIX HAUTE : F4 LE PLATEAU, "
                                "F8 LA DERNIERE PHRASE. ... TOUCHE OU CLIC : FERMER"),
        ("copyright", " pc", "PROGRAMMÉ PAR : ..."),
        ("game start", " j1", "Niveau 1, couleurs uniques ; essai 1."),
        ("board read", FIRST_TRY * 3 + "\x04", "re:Essai 1 : 7 2 6 3 8 ; couleurs \\d, positions \\d\\. "
                                              "Essai 2 : 7 2 6 3 8 ; couleurs \\d, positions \\d\\. "
                                              "Essai 3 : 7 2 6 3 8 ; couleurs \\d, positions \\d\\. "
                                              "Maintenant essai 4\\."),
        ("board again", "\x08", "re:Essai 1 : 7 2 6 3 8 ; .* Maintenant essai 4\\."),
        ("program end", "\x1b.. ..X", "Quintara est terminé."),
    ]),
}


# Keys that type no character: (key, code, key code), by the control
# character that stands for them here (F1 to F4 and F8 as \\x01 to \\x04
# and \\x08, Backspace as \\x7f).
SPECIAL_KEYS = {"\x25": ("ArrowLeft", "ArrowLeft", 37), "\x28": ("ArrowDown", "ArrowDown", 40),
                "\x01": ("F1", "F1", 112), "\x02": ("F2", "F2", 113), "\x03": ("F3", "F3", 114),
                "\x04": ("F4", "F4", 115), "\x08": ("F8", "F8", 119), "\x7f": ("Backspace", "Backspace", 8),
                "\x1b": ("Escape", "Escape", 27), "\x0d": ("Enter", "Enter", 13)}


def press(page, keys):
    """Types keys: "." is a pause of a second, "X" Alt+X, and the
    characters of SPECIAL_KEYS their keys ("\\x25" and "\\x28" the Left
    and Down arrows)."""
    for char in keys:
        if char == ".":
            time.sleep(1)
        elif char == "X":
            page.key("x", "KeyX", modifiers=1, key_code=ord("X"))
        elif char in SPECIAL_KEYS:
            key, code, key_code = SPECIAL_KEYS[char]
            page.key(key, code, key_code=key_code)
            time.sleep(0.4)
        else:
            type_keys(page, char, pause=0.12 if char.isdigit() else 0.4)


# The games each edition's run leaves in the page's storage (the first with
# help), and the record's first page after a reload, which counts the two
# without help.
STORED_GAMES = ["1 solved 2 help", "1 lost 20 -", "1 given-up 3 -"]
RECORD_AFTER_RELOAD = {
    "German": "BILANZ  1/3: OHNE HILFE. GESPIELT: Level 1 2, Level 2 0, zusammen 2. ...",
    "English": "RECORD  1/3: WITHOUT HELP. PLAYED: level 1 2, level 2 0, both 2. ...",
    "French": "BILAN  1/3 : SANS AIDE. PARTIES JOUÉES : niveau 1 2, niveau 2 0, total 2. ...",
}


# A page expression: whether the live region has said the sentence. "re:"
# starts a regular expression; else " ... " stands for any text between.
def heard(sentence):
    if sentence.startswith("re:"):
        pattern = sentence[3:]
    else:
        pattern = ".*".join(re.escape(part) for part in sentence.split(" ... "))
        pattern = pattern[:-len(re.escape(" ..."))] + ".*" if sentence.endswith(" ...") else pattern
    return "spoken.some(function (s) { return new RegExp(%s).test(s); })" % chromium.json.dumps("^" + pattern + "$")


def main():
    web = os.path.abspath(sys.argv[1])
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    with chromium.serve(web) as base, chromium.Page() as page:
        for language, (switch, situations) in EDITIONS.items():
            open_page(page, base)
            page.evaluate("localStorage.clear()")
            page.evaluate(LISTEN)
            button = page.evaluate("(function () { var b = document.querySelector('#start button[data-switch=\"%s\"]')"
                                   ".getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; })()"
                                   % switch)
            page.click(*button)
            page.wait_for(heard_all(1), what="the start sound")
            time.sleep(0.5)  # the menu bar takes keys once it runs
            named = page.evaluate("[document.documentElement.lang, document.getElementById('fullscreen')"
                                  ".getAttribute('aria-label'), document.querySelector('link[rel=manifest]')"
                                  ".getAttribute('href')]")
            check(named == LANGUAGE_NAMES[language], "%s: the page's language, its fullscreen button's name and its "
                  "manifest: %s" % (language, named))
            if language == "German":
                role = page.evaluate("(function () { var c = document.getElementById('picture'), s ="
                                     " document.getElementById('said'); return [c.getAttribute('role'),"
                                     " c.getAttribute('aria-label'), document.activeElement === c,"
                                     " s.getAttribute('aria-live')]; })()")
                check(role == ["application", "Quintara", True, "polite"],
                      "the picture is an application named Quintara with the focus; the live region is polite: %s"
                      % role)
            for situation, keys, sentence in situations:
                if keys:
                    page.evaluate("spoken = []")
                    press(page, keys)
                try:
                    page.wait_for(heard(sentence), timeout=15, what=situation)
                    check(True, "%s, %s: %s" % (language, situation, sentence))
                except AssertionError:
                    check(False, "%s, %s: %r, not %r" % (language, situation, page.evaluate("spoken"), sentence))
            check(page.evaluate("document.activeElement === document.getElementById('again')"),
                  "%s: once the program has ended, \"start again\" has the focus" % language)
            stored = (page.evaluate("localStorage.getItem('%s')" % RECORD_KEY) or "").split("\r\n")
            games = [" ".join(line.split(" ")[2:]) for line in stored[1:] if line]
            check(stored[0] == "QUINTARA RECORD 1" and games == STORED_GAMES,
                  "%s: the page's storage keeps the games: %r" % (language, stored))
            check(page.evaluate("location.href").startswith(base), "%s: Backspace left the page where it was" % language)
            page.reload()
            page.wait_for("Quintara.state === 'ready'", what="the start screen after the reload")
            page.evaluate(LISTEN)
            page.click(*button)
            page.wait_for(heard_all(1), what="the start sound after the reload")
            time.sleep(0.5)
            page.evaluate("spoken = []")
            press(page, "\x02")
            try:
                page.wait_for(heard(RECORD_AFTER_RELOAD[language]), timeout=15, what="the record after the reload")
                check(True, "%s: after a reload the record counts the games: %s" % (language, RECORD_AFTER_RELOAD[language]))
            except AssertionError:
                check(False, "%s: after a reload %r" % (language, page.evaluate("spoken")))
            page.navigate("about:blank")
    if failures:
        print("%d of the checks failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
