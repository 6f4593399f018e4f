#!/usr/bin/env python3
"""Builds a language module from its catalogue.

The catalogue is a set of UTF-8 text files, one entry a line:
    Cle<TAB>Texte
Blank lines and lines starting with '#' are ignored. In Texte, \\n stands for
a line break, \\t for a tab and \\\\ for a backslash.

The module is the UTF-8 list the program reads at start:
    <?xml version="1.0" encoding="UTF-8"?>
    <chaines>
    <chaine cle="Cle">Texte</chaine>
    ...
    </chaines>
Texts escape & < > and keys also escape ", with the XML entities only.

Any fault of the catalogue (a line without a tab, an empty or padded key, a
key given twice, a text that is not UTF-8) stops the build with its file and
line, so that a broken module is never shipped.

Usage: generer_module.py --sortie MODULE CATALOGUE.tsv...
"""

import argparse
import os
import sys
import tempfile


class ErreurCatalogue(Exception):
    pass


def dechapper(texte, ou):
    sortie = []
    i = 0
    while i < len(texte):
        c = texte[i]
        if c != "\\":
            sortie.append(c)
            i += 1
            continue
        if i + 1 >= len(texte):
            raise ErreurCatalogue(f"{ou}: barre oblique inverse en fin de texte")
        suivant = texte[i + 1]
        remplacement = {"n": "\n", "t": "\t", "\\": "\\"}.get(suivant)
        if remplacement is None:
            raise ErreurCatalogue(f"{ou}: séquence inconnue \\{suivant}")
        sortie.append(remplacement)
        i += 2
    return "".join(sortie)


def echapper(texte, guillemets):
    texte = texte.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    if guillemets:
        texte = texte.replace('"', "&quot;")
    return texte


def lire_catalogue(fichiers):
    entrees = []
    vues = {}
    for fichier in fichiers:
        with open(fichier, "rb") as f:
            octets = f.read()
        try:
            contenu = octets.decode("utf-8")
        except UnicodeDecodeError as e:
            raise ErreurCatalogue(f"{fichier}: pas en UTF-8 ({e})")
        for numero, ligne in enumerate(contenu.splitlines(), 1):
            ou = f"{fichier}:{numero}"
            if not ligne.strip() or ligne.startswith("#"):
                continue
            if "\t" not in ligne:
                raise ErreurCatalogue(f"{ou}: ligne sans tabulation entre la clé et le texte")
            cle, texte = ligne.split("\t", 1)
            if not cle or cle != cle.strip():
                raise ErreurCatalogue(f"{ou}: clé vide ou entourée de blancs : {cle!r}")
            # The program compares keys ignoring case.
            pliee = cle.casefold()
            if pliee in vues:
                raise ErreurCatalogue(f"{ou}: clé {cle!r} déjà donnée en {vues[pliee]}")
            vues[pliee] = ou
            entrees.append((cle, dechapper(texte, ou)))
    return entrees


def rendre_module(entrees):
    lignes = ['<?xml version="1.0" encoding="UTF-8"?>', "<chaines>"]
    for cle, texte in entrees:
        lignes.append(f'<chaine cle="{echapper(cle, True)}">{echapper(texte, False)}</chaine>')
    lignes.append("</chaines>")
    return ("\r\n".join(lignes) + "\r\n").encode("utf-8")


def ecrire_atomiquement(chemin, octets):
    dossier = os.path.dirname(os.path.abspath(chemin))
    os.makedirs(dossier, exist_ok=True)
    descripteur, temporaire = tempfile.mkstemp(dir=dossier, prefix=".module-")
    try:
        with os.fdopen(descripteur, "wb") as f:
            f.write(octets)
        os.replace(temporaire, chemin)
    except BaseException:
        os.unlink(temporaire)
        raise


def main(arguments):
    analyseur = argparse.ArgumentParser(description="Construit un module de langue.")
    analyseur.add_argument("--sortie", required=True)
    analyseur.add_argument("catalogue", nargs="+")
    options = analyseur.parse_args(arguments)
    try:
        entrees = lire_catalogue(sorted(options.catalogue))
    except (ErreurCatalogue, OSError) as e:
        print(f"generer_module: {e}", file=sys.stderr)
        return 1
    if not entrees:
        print("generer_module: catalogue vide", file=sys.stderr)
        return 1
    ecrire_atomiquement(options.sortie, rendre_module(entrees))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
