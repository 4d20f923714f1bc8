#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition for a screen reader: the picture is named and takes
the keys, and the page's polite live region says in words what the screen
shows after each of a table of situations (the title, a menu opened, a
dialog, the record at F2, a peg entered, a row scored, the help at F3, a
peg taken back by Backspace, a game solved, a game lost), in German,
English and French; the live region never takes the focus. Backspace
reaches the game, not the browser's history. The two games are in the
page's storage the moment they end, the first with help, and the record
read after a reload counts them.

    screen_reader_test.py WEB_DIR"""

import os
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

# Per language: the start screen's button; then per situation the keys
# that bring it (none: it follows the one before) and what the live region
# then says, or a part of it ("..." at its end).
EDITIONS = {
    "German": ("/L:DE", [
        ("title", None, "Quintara, Version 2.0, DIENSTAG, 07.03.1995. Menüs: SPIEL, PROGRAMM."),
        ("record", "\x02", "OHNE HILFE. GESPIELT: Level 1 0, Level 2 0, zusammen 0. ..."),
        ("menu open", "\x1bs", "Menü SPIEL: LEVEL 1 = EINFACHE KOMBINATION, LEVEL 2 = MEHRFACH KOMBINATION, "
                           "SETUP A = CURSOR - DARSTELLUNG, SETUP B = CURSOR - LEUCHTDAUER, "
                           "SETUP C = CURSOR - EINZELTASTE. Markiert: LEVEL 1 = EINFACHE KOMBINATION."),
        ("highlight moved", "\x28", "LEVEL 2 = MEHRFACH KOMBINATION"),
        ("dialog", "a", "Auswahl: 1. FARBWECHSELND, 2. NUR SCHWARZ. Markiert: 1. FARBWECHSELND."),
        ("peg entered", "1s1" + FIRST_TRY[0], "Versuch 1, Stift 1: Farbe 7."),
        ("row scored", FIRST_TRY[1:], "Versuch 1, Stift 5: Farbe 8. Versuch 1: Farben 5, Positionen 0."),
        ("help", "\x03", "NOCH MÖGLICHE KOMBINATIONEN: 44 ..."),
        ("peg taken back", "\x1b1\x08", "Versuch 2, Stift 1 wieder frei."),
        ("solution revealed", SOLUTION, "Versuch 2, Stift 5: Farbe 3. Versuch 2: Farben 5, Positionen 5. "
                                        "Die Lösung: 8 7 2 6 3."),
        ("wait prompt", None, "WEITER MIT BELIEBIGER TASTE ODER BELIEBIGEM MAUSKLICK"),
        ("solved", " ", "Gelöst mit dem 2. Spielzug. KAUM ZU GLAUBEN, SO GUT, EINFACH SPITZE !!!"),
        ("wait prompt", None, "WEITER MIT BELIEBIGER TASTE ODER BELIEBIGEM MAUSKLICK"),
        ("lost", " s1." + "1" * 100 + ". ", "Nicht gelöst. LEIDER VERLOREN, DIE 20 VERSUCHE WAREN WOHL ZU WENIG, "
                                      "VIELLEICHT LAG ES AN ZU SCHLECHTER KONZENTRATION !!!"),
    ]),
    "English": ("/L:EN", [
        ("title", None, "Quintara, version 2.0, TUESDAY, 7 MARCH 1995. Menus: GAME, PROGRAM."),
        ("record", "\x02", "WITHOUT HELP. PLAYED: level 1 0, level 2 0, both 0. ..."),
        ("menu open", "\x1bg", "Menu GAME: LEVEL 1 = ALL COLOURS DIFFER, LEVEL 2 = COLOURS MAY REPEAT, "
                           "SETUP A = CURSOR - DISPLAY, SETUP B = CURSOR - GLOW TIME, "
                           "SETUP C = CURSOR - CONFIRM KEY. Highlighted: LEVEL 1 = ALL COLOURS DIFFER."),
        ("highlight moved", "\x28", "LEVEL 2 = COLOURS MAY REPEAT"),
        ("dialog", "a", "Choices: 1. CHANGING COLOURS, 2. BLACK ONLY. Highlighted: 1. CHANGING COLOURS."),
        ("peg entered", "1g1" + FIRST_TRY[0], "Try 1, peg 1: colour 7."),
        ("row scored", FIRST_TRY[1:], "Try 1, peg 5: colour 8. Try 1: colours 5, positions 0."),
        ("help", "\x03", "COMBINATIONS STILL POSSIBLE: 44 ..."),
        ("peg taken back", "\x1b1\x08", "Try 2, peg 1 taken back."),
        ("solution revealed", SOLUTION, "Try 2, peg 5: colour 3. Try 2: colours 5, positions 5. "
                                        "The solution: 8 7 2 6 3."),
        ("wait prompt", None, "PRESS ANY KEY OR CLICK TO CONTINUE"),
        ("solved", " ", "Found on try 2. HARD TO BELIEVE, SO GOOD, SIMPLY SUPERB!!!"),
        ("wait prompt", None, "PRESS ANY KEY OR CLICK TO CONTINUE"),
        ("lost", " g1." + "1" * 100 + ". ", "Not found. SORRY, LOST: 20 TRIES WERE NOT ENOUGH THIS TIME, "
                                      "PERHAPS YOUR CONCENTRATION WAS NOT AT ITS BEST!!!"),
    ]),
    "French": ("/L:FR", [
        ("title", None, "Quintara, version 2.0, MARDI, 07/03/1995. Menus : JEU, PROGRAMME."),
        ("record", "\x02", "SANS AIDE. PARTIES JOUÉES : niveau 1 0, niveau 2 0, total 0. ..."),
        ("menu open", "\x1bj", "Menu JEU : NIVEAU 1 = COULEURS UNIQUES, NIVEAU 2 = COULEURS RÉPÉTÉES, "
                           "OPTION A = AFFICHAGE CURSEUR, OPTION B = DURÉE PAR COULEUR, "
                           "OPTION C = TOUCHE VALIDER. En surbrillance : NIVEAU 1 = COULEURS UNIQUES."),
        ("highlight moved", "\x28", "NIVEAU 2 = COULEURS RÉPÉTÉES"),
        ("dialog", "a", "Choix : 1. COULEURS CHANGEANTES, 2. NOIR SEULEMENT. "
                        "En surbrillance : 1. COULEURS CHANGEANTES."),
        ("peg entered", "1j1" + FIRST_TRY[0], "Essai 1, pion 1 : couleur 7."),
        ("row scored", FIRST_TRY[1:], "Essai 1, pion 5 : couleur 8. Essai 1 : couleurs 5, positions 0."),
        ("help", "\x03", "COMBINAISONS ENCORE POSSIBLES : 44 ..."),
        ("peg taken back", "\x1b1\x08", "Essai 2, pion 1 retiré."),
        ("solution revealed", SOLUTION, "Essai 2, pion 5 : couleur 3. Essai 2 : couleurs 5, positions 5. "
                                        "La solution : 8 7 2 6 3."),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("solved", " ", "Trouvé à l'essai 2. EN DEUX COUPS ? INCROYABLE, TOUT SIMPLEMENT GÉNIAL !!!"),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("lost", " j1." + "1" * 100 + ". ", "Pas trouvé. PERDU, LES 20 ESSAIS N'ONT PAS SUFFI CETTE FOIS-CI, "
                                      "LA CONCENTRATION N'ÉTAIT SANS DOUTE PAS AU RENDEZ-VOUS !"),
    ]),
}


# Keys typed as characters of their own: name and key code.
NAMED_KEYS = {"\x28": ("ArrowDown", 40), "\x02": ("F2", 113), "\x03": ("F3", 114), "\x1b": ("Escape", 27),
              "\x08": ("Backspace", 8)}

# The record's figures after a reload: the lost game, the solved one had help.
RECORD_AFTER_RELOAD = {
    "German": "OHNE HILFE. GESPIELT: Level 1 1, Level 2 0, zusammen 1.",
    "English": "WITHOUT HELP. PLAYED: level 1 1, level 2 0, both 1.",
    "French": "SANS AIDE. PARTIES JOUÉES : niveau 1 1, niveau 2 0, total 1.",
}


def press(page, keys):
    """Types keys, the NAMED_KEYS by their characters and "." a pause of a second."""
    for char in keys:
        if char == ".":
            time.sleep(1)
        elif char in NAMED_KEYS:
            name, code = NAMED_KEYS[char]
            page.key(name, name, key_code=code)
            time.sleep(0.4)
        else:
            type_keys(page, char, pause=0.12 if char.isdigit() else 0.4)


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
                if sentence.endswith(" ..."):
                    heard = "spoken.some(function (s) { return s.indexOf(%s) >= 0; })" % chromium.json.dumps(
                        sentence[:-4])
                else:
                    heard = "spoken.indexOf(%s) >= 0" % chromium.json.dumps(sentence)
                try:
                    page.wait_for(heard, timeout=15, what=situation)
                    check(True, "%s, %s: %s" % (language, situation, sentence))
                except AssertionError:
                    check(False, "%s, %s: %r, not %r" % (language, situation, page.evaluate("spoken"), sentence))
            stored = (page.evaluate("localStorage.getItem('%s')" % RECORD_KEY) or "").split("\r\n")
            games = [" ".join(line.split(" ")[2:]) for line in stored[1:] if line]
            check(stored[0] == "QUINTARA RECORD 1" and games == ["1 solved 2 help", "1 lost 20 -"],
                  "%s: the page's storage keeps both games: %r" % (language, stored))
            page.reload()
            page.wait_for("Quintara.state === 'ready'", what="the start screen after the reload")
            page.evaluate(LISTEN)
            page.click(*button)
            page.wait_for(heard_all(1), what="the start sound after the reload")
            press(page, "\x02")
            counted = RECORD_AFTER_RELOAD[language]
            try:
                page.wait_for("spoken.some(function (s) { return s.indexOf(%s) >= 0; })"
                              % chromium.json.dumps(counted), timeout=15, what="the record after the reload")
                check(True, "%s: after a reload the record counts the game without help: %s" % (language, counted))
            except AssertionError:
                check(False, "%s: after a reload %r, not %r" % (language, page.evaluate("spoken"), counted))
            check(page.evaluate("location.href").startswith(base),
                  "%s: Backspace left the page where it was" % language)
            check(page.evaluate("document.activeElement === document.getElementById('picture')"),
                  "%s: after the game the picture still has the focus" % language)
            page.navigate("about:blank")
    if failures:
        print("%d of the checks failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
