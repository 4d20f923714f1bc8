#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition for a screen reader: the picture is named and takes
the keys, and the page's polite live region says in words what the screen
shows after each of a table of situations (the title, a menu opened, a
dialog, a peg entered, a row scored, a game solved, a game lost), in
German and in English; the live region never takes the focus.

    screen_reader_test.py WEB_DIR"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from game_page import heard_all, open_page, type_keys  # noqa: E402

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
# then says.
EDITIONS = {
    "German": ("/L:DE", [
        ("title", None, "Quintara, Version 2.0, DIENSTAG, 07.03.1995. Menüs: SPIEL, PROGRAMM."),
        ("menu open", "s", "Menü SPIEL: LEVEL 1 = EINFACHE KOMBINATION, LEVEL 2 = MEHRFACH KOMBINATION, "
                           "SETUP A = CURSOR - DARSTELLUNG, SETUP B = CURSOR - LEUCHTDAUER, "
                           "SETUP C = CURSOR - EINZELTASTE. Markiert: LEVEL 1 = EINFACHE KOMBINATION."),
        ("highlight moved", "\x28", "LEVEL 2 = MEHRFACH KOMBINATION"),
        ("dialog", "a", "Auswahl: 1. FARBWECHSELND, 2. NUR SCHWARZ. Markiert: 1. FARBWECHSELND."),
        ("peg entered", "1s1" + FIRST_TRY[0], "Versuch 1, Stift 1: Farbe 7."),
        ("row scored", FIRST_TRY[1:], "Versuch 1, Stift 5: Farbe 8. Versuch 1: Farben 5, Positionen 0."),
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
        ("menu open", "g", "Menu GAME: LEVEL 1 = ALL COLOURS DIFFER, LEVEL 2 = COLOURS MAY REPEAT, "
                           "SETUP A = CURSOR - DISPLAY, SETUP B = CURSOR - GLOW TIME, "
                           "SETUP C = CURSOR - CONFIRM KEY. Highlighted: LEVEL 1 = ALL COLOURS DIFFER."),
        ("highlight moved", "\x28", "LEVEL 2 = COLOURS MAY REPEAT"),
        ("dialog", "a", "Choices: 1. CHANGING COLOURS, 2. BLACK ONLY. Highlighted: 1. CHANGING COLOURS."),
        ("peg entered", "1g1" + FIRST_TRY[0], "Try 1, peg 1: colour 7."),
        ("row scored", FIRST_TRY[1:], "Try 1, peg 5: colour 8. Try 1: colours 5, positions 0."),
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
        ("menu open", "j", "Menu JEU : NIVEAU 1 = COULEURS UNIQUES, NIVEAU 2 = COULEURS RÉPÉTÉES, "
                           "OPTION A = AFFICHAGE CURSEUR, OPTION B = DURÉE PAR COULEUR, "
                           "OPTION C = TOUCHE VALIDER. En surbrillance : NIVEAU 1 = COULEURS UNIQUES."),
        ("highlight moved", "\x28", "NIVEAU 2 = COULEURS RÉPÉTÉES"),
        ("dialog", "a", "Choix : 1. COULEURS CHANGEANTES, 2. NOIR SEULEMENT. "
                        "En surbrillance : 1. COULEURS CHANGEANTES."),
        ("peg entered", "1j1" + FIRST_TRY[0], "Essai 1, pion 1 : couleur 7."),
        ("row scored", FIRST_TRY[1:], "Essai 1, pion 5 : couleur 8. Essai 1 : couleurs 5, positions 0."),
        ("solution revealed", SOLUTION, "Essai 2, pion 5 : couleur 3. Essai 2 : couleurs 5, positions 5. "
                                        "La solution : 8 7 2 6 3."),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("solved", " ", "Trouvé à l'essai 2. EN DEUX COUPS ? INCROYABLE, TOUT SIMPLEMENT GÉNIAL !!!"),
        ("wait prompt", None, "UNE TOUCHE OU UN CLIC POUR CONTINUER"),
        ("lost", " j1." + "1" * 100 + ". ", "Pas trouvé. PERDU, LES 20 ESSAIS N'ONT PAS SUFFI CETTE FOIS-CI, "
                                      "LA CONCENTRATION N'ÉTAIT SANS DOUTE PAS AU RENDEZ-VOUS !"),
    ]),
}


def press(page, keys):
    """Types keys, "\\x28" being the Down arrow and "." a pause of a second."""
    for char in keys:
        if char == ".":
            time.sleep(1)
        elif char == "\x28":
            page.key("ArrowDown", "ArrowDown", key_code=40)
            time.sleep(0.3)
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
                try:
                    page.wait_for("spoken.indexOf(%s) >= 0" % chromium.json.dumps(sentence), timeout=15,
                                  what=situation)
                    check(True, "%s, %s: %s" % (language, situation, sentence))
                except AssertionError:
                    check(False, "%s, %s: %r, not %r" % (language, situation, page.evaluate("spoken"), sentence))
            check(page.evaluate("document.activeElement === document.getElementById('picture')"),
                  "%s: after the game the picture still has the focus" % language)
            page.navigate("about:blank")
    if failures:
        print("%d of the checks failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
