#!/usr/bin/env python3
"""Draws the program's small pictures (our own, simple shapes) into
resources/images: bitmaps as 24-bit BMP files, the PNG pictures as PNG.

Each picture is drawn on its key colour (the colour the image lists make
transparent), so that the masks of the image manager apply as they would to
the original pictures.

Usage: generer_images.py [--check] DOSSIER
  --check  compares the files of DOSSIER with what would be drawn; exit 1
           on a difference.
"""

import argparse
import os
import struct
import sys
import zlib

BLANC = (255, 255, 255)
ROUGE = (255, 0, 0)
FUCHSIA = (255, 0, 255)
MAUVE = (255, 0, 204)  # TColor $CC00FF: blue $CC, red $FF


class Image:
    def __init__(self, largeur, hauteur, fond):
        self.l, self.h = largeur, hauteur
        self.p = [[fond] * largeur for _ in range(hauteur)]

    def point(self, x, y, c):
        if 0 <= x < self.l and 0 <= y < self.h:
            self.p[y][x] = c

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2):
            for x in range(x1, x2):
                self.point(x, y, c)

    def disque(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.l):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.point(x, y, c)

    def ligne(self, x1, y1, x2, y2, c, e=1):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            x = x1 + (x2 - x1) * i // n
            y = y1 + (y2 - y1) * i // n
            self.rect(x, y, x + e, y + e, c)


def bmp(img):
    ligne = (img.l * 3 + 3) // 4 * 4
    donnees = bytearray()
    for y in range(img.h - 1, -1, -1):
        rang = bytearray()
        for (r, g, b) in img.p[y]:
            rang += bytes((b, g, r))
        rang += b"\0" * (ligne - len(rang))
        donnees += rang
    entete = struct.pack("<2sIHHI", b"BM", 54 + len(donnees), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, img.l, img.h, 1, 24, 0, len(donnees), 2835, 2835, 0, 0)
    return entete + info + bytes(donnees)


def png(img, transparent=None):
    brut = bytearray()
    for y in range(img.h):
        brut.append(0)
        for c in img.p[y]:
            a = 0 if c == transparent else 255
            brut += bytes((c[0], c[1], c[2], a))

    def bloc(genre, donnees):
        return struct.pack(">I", len(donnees)) + genre + donnees + struct.pack(">I", zlib.crc32(genre + donnees))

    return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", struct.pack(">IIBBBBB", img.l, img.h, 8, 6, 0, 0, 0)) +
            bloc(b"IDAT", zlib.compress(bytes(brut), 9)) + bloc(b"IEND", b""))


def coche(fond, couleur):
    i = Image(16, 16, fond)
    i.ligne(3, 8, 6, 12, couleur, 2)
    i.ligne(6, 12, 12, 3, couleur, 2)
    return i


def fleche(fond, couleur, haut):
    i = Image(16, 16, fond)
    for k in range(6):
        y = 4 + k if haut else 11 - k
        i.rect(8 - k, y, 8 + k + 1, y + 1, couleur)
    i.rect(6, 10 if haut else 2, 10, 14 if haut else 6, couleur)
    return i


def pictogramme(fond, couleur, forme):
    i = Image(16, 16, fond)
    if forme == "rond":
        i.disque(7, 7, 6, couleur)
    elif forme == "carre":
        i.rect(2, 2, 14, 14, couleur)
    elif forme == "enveloppe":
        i.rect(1, 3, 15, 13, couleur)
        i.ligne(1, 3, 8, 9, BLANC if fond != BLANC else (0, 0, 0))
        i.ligne(8, 9, 14, 3, BLANC if fond != BLANC else (0, 0, 0))
    elif forme == "barre":
        i.rect(2, 6, 14, 10, couleur)
    else:
        i.rect(3, 3, 13, 13, couleur)
        i.rect(5, 5, 11, 11, fond)
    return i


def double(fond, c1, c2):
    i = Image(32, 16, fond)
    i.rect(2, 3, 14, 13, c1)
    i.rect(18, 3, 30, 13, c2)
    return i


VERT = (0, 160, 0)
GRIS = (150, 150, 150)
BLEU = (0, 60, 200)
ORANGE = (230, 120, 0)
NOIR = (0, 0, 0)

# Name -> (file kind, picture). Bitmaps are drawn on their key colour.
IMAGES = {
    "FLECHEBASSESERVICE": ("bmp", fleche(BLANC, BLEU, False)),
    "COCHEVERTE": ("bmp", coche(BLANC, VERT)),
    "COCHEGRISE": ("bmp", coche(BLANC, GRIS)),
    "ENHAUSSEBULL": ("bmp", fleche(BLANC, VERT, True)),
    "ENBAISSEBULL": ("bmp", fleche(BLANC, (200, 0, 0), False)),
    "STABLEBULL": ("bmp", pictogramme(BLANC, BLEU, "barre")),
    "EVOLVIDE": ("bmp", Image(16, 16, BLANC)),
    "FERME": ("bmp", pictogramme(BLANC, GRIS, "carre")),
    "OUVERTE": ("bmp", pictogramme(BLANC, GRIS, "cadre")),
    "AJOUT_DOSSIER": ("bmp", pictogramme(ROUGE, ORANGE, "carre")),
    "COURRIER1": ("bmp", pictogramme(BLANC, BLEU, "enveloppe")),
    "MEL": ("bmp", pictogramme(BLANC, VERT, "enveloppe")),
    "FAX": ("bmp", pictogramme(BLANC, GRIS, "cadre")),
    "TEL": ("bmp", pictogramme(BLANC, NOIR, "rond")),
    "SMS": ("bmp", pictogramme(BLANC, ORANGE, "carre")),
    "RDV": ("bmp", pictogramme(BLANC, BLEU, "rond")),
    "INFOS": ("bmp", pictogramme(BLANC, BLEU, "cadre")),
    "PTOUT": ("bmp", pictogramme(ROUGE, GRIS, "carre")),
    "REDUIT": ("bmp", pictogramme(ROUGE, GRIS, "barre")),
    "COENSEIGNEMENT": ("bmp", pictogramme(ROUGE, VERT, "rond")),
    "IMAGEPOPUP": ("bmp", fleche(BLANC, NOIR, False)),
    "Puce": ("bmp", pictogramme(FUCHSIA, BLEU, "rond")),
    "Trombonne": ("bmp", pictogramme(FUCHSIA, GRIS, "cadre")),
    "Info": ("bmp", pictogramme(BLANC, BLEU, "rond")),
    "D_ABS": ("bmp", double(ROUGE, ORANGE, GRIS)),
    "DossierAbsenceRepas": ("bmp", double(FUCHSIA, VERT, GRIS)),
    "DossierAbsenceInternat": ("bmp", double(FUCHSIA, BLEU, GRIS)),
    "D_RET": ("bmp", double(ROUGE, BLEU, GRIS)),
    "DeployerPourLigne": ("bmp", fleche(MAUVE, NOIR, False)),
    "EnvoiCourrierFiche": ("bmp", pictogramme(BLANC, BLEU, "enveloppe")),
    "EnvoiEmailFiche": ("bmp", pictogramme(BLANC, VERT, "enveloppe")),
    "EnvoiSMSFiche": ("bmp", pictogramme(BLANC, ORANGE, "carre")),
    "IMAGEHENSB": ("bmp", pictogramme(BLANC, VERT, "rond")),
    "Abs": ("bmp", pictogramme(FUCHSIA, (200, 0, 0), "carre")),
    "SaisieAbsProfIconeAbsence": ("bmp", pictogramme(FUCHSIA, (200, 0, 0), "carre")),
    "IconeAbsRepas": ("bmp", pictogramme(FUCHSIA, VERT, "carre")),
    "IconeAbsInternat": ("bmp", pictogramme(FUCHSIA, BLEU, "carre")),
    "SaisieAbsProfIconeRetard": ("bmp", pictogramme(FUCHSIA, ORANGE, "rond")),
    "SaisieAbsProfIconeInfirmerie": ("bmp", pictogramme(FUCHSIA, (200, 0, 0), "cadre")),
    "Real": ("bmp", pictogramme(ROUGE, VERT, "carre")),
    "NonReal": ("bmp", pictogramme(ROUGE, GRIS, "carre")),
    "Prog": ("bmp", pictogramme(ROUGE, BLEU, "barre")),
    "RE_NORE": ("bmp", pictogramme(ROUGE, NOIR, "cadre")),
    "FLECHEHAUTSELEC": ("bmp", fleche(BLANC, NOIR, True)),
    "FLECHEBASSELEC": ("bmp", fleche(BLANC, NOIR, False)),
}


def sablier(l, h, fond, couleur):
    i = Image(l, h, fond)
    for y in range(h):
        k = abs(h // 2 - y) * (l // 2) // (h // 2)
        i.rect(l // 2 - k, y, l // 2 + k + 1, y + 1, couleur)
    return i


def logo():
    i = Image(64, 64, (0, 0, 0))
    i.disque(32, 32, 30, BLEU)
    i.disque(32, 32, 18, BLANC)
    i.rect(30, 14, 34, 34, NOIR)
    i.rect(30, 30, 46, 34, NOIR)
    return i


def bloc_jauge():
    i = Image(13, 12, FUCHSIA)
    i.rect(1, 1, 12, 11, (0, 0, 200))
    i.rect(3, 3, 10, 9, (60, 60, 230))
    return i


ARGENT = (192, 192, 192)  # clSilver: the key of the list grid's creation-row pictures


def creation(sens):
    """The creation row's indicator: a triangle pointing at the row, or a
    plus sign."""
    i = Image(12, 16, ARGENT)
    if sens == "plus":
        i.rect(2, 7, 10, 9, NOIR)
        i.rect(5, 4, 7, 12, NOIR)
        return i
    for k in range(5):
        x = 3 + k if sens == "droite" else 8 - k
        i.rect(x, 3 + k, x + 1, 13 - k, NOIR)
    return i


def curseur(marque, couleur):
    """A program cursor: the arrow (its point at 0, 0, the hot spot) with a
    small mark at the bottom right; the rest transparent."""
    i = Image(32, 32, FUCHSIA)
    for y in range(12):
        i.rect(0, y, y // 2 + 1, y + 1, BLANC)
        i.point(0, y, NOIR)
        i.point(y // 2 + 1, y, NOIR)
    i.rect(0, 12, 8, 13, NOIR)
    if marque == "rond":
        i.disque(20, 20, 5, couleur)
    elif marque == "carre":
        i.rect(15, 15, 26, 26, couleur)
    elif marque == "croix":
        i.ligne(15, 15, 25, 25, couleur, 2)
        i.ligne(15, 25, 25, 15, couleur, 2)
    elif marque in ("bas", "haut", "double_v"):
        if marque in ("bas", "double_v"):
            for k in range(5):
                i.rect(20 - k, 27 - k, 21 + k, 28 - k, couleur)
        if marque in ("haut", "double_v"):
            for k in range(5):
                i.rect(20 - k, 14 + k, 21 + k, 15 + k, couleur)
        i.rect(19, 16, 22, 26, couleur)
    elif marque in ("droite", "gauche", "double_h"):
        if marque in ("droite", "double_h"):
            for k in range(5):
                i.rect(27 - k, 20 - k, 28 - k, 21 + k, couleur)
        if marque in ("gauche", "double_h"):
            for k in range(5):
                i.rect(14 + k, 20 - k, 15 + k, 21 + k, couleur)
        i.rect(16, 19, 26, 22, couleur)
    else:
        i.rect(15, 18, 26, 23, couleur)
    return i


CURSEURS = {
    "CurseurDoubleClic": ("rond", BLEU),
    "CurseurClicDroit": ("carre", BLEU),
    "CurseurFlecheAvecPoigneeVersLeBas": ("bas", NOIR),
    "CurseurFlecheAvecPoigneeVersLeHaut": ("haut", NOIR),
    "CurseurFlecheAvecPoigneeDoubleVerticale": ("double_v", NOIR),
    "CurseurFlecheAvecPoigneeVersLaDroite": ("droite", NOIR),
    "CurseurFlecheAvecPoigneeVersLaGauche": ("gauche", NOIR),
    "CurseurFlecheAvecPoigneeDoubleHorizontale": ("double_h", NOIR),
    "CurDeplacerFichier": ("droite", BLEU),
    "CurRangerFichier": ("carre", ORANGE),
    "CurDetruireFichier": ("croix", (200, 0, 0)),
    "CurseurAbsence": ("carre", (200, 0, 0)),
    "CurseurRetard": ("rond", ORANGE),
    "CurseurEclusion": ("barre", (200, 0, 0)),
    "CurseurSensInterdit": ("croix", NOIR),
    "CurseurPinceau": ("barre", NOIR),
    "CurseurPinceauBleu": ("barre", BLEU),
    "CurseurPinceauMagenta": ("barre", (255, 0, 160)),
    "CurseurPinceauViolet": ("barre", (130, 0, 180)),
    "CurseurPinceauBleuClair": ("barre", (90, 170, 255)),
    "CurseurPinceauOrange": ("barre", ORANGE),
    "CurseurPinceauRouge": ("barre", (200, 0, 0)),
    "CurseurPinceauVert": ("barre", VERT),
    "CurseurCliclong": ("rond", NOIR),
    "CurseurMainOuverte": ("carre", GRIS),
    "CurseurCreationCours": ("croix", VERT),
    "CurseurInfirmerie": ("croix", (200, 0, 0)),
    "CurseurClic": ("rond", GRIS),
}


def tout():
    images = {n: (g, i, None) for n, (g, i) in IMAGES.items()}
    images["CREATIONGAUCHE"] = ("bmp", creation("gauche"), None)
    images["CREATIONDROITE"] = ("bmp", creation("droite"), None)
    images["CREATIONPLUS"] = ("bmp", creation("plus"), None)
    for nom, (marque, couleur) in CURSEURS.items():
        images[nom] = ("png", curseur(marque, couleur), FUCHSIA)
    images["PATIENCE"] = ("bmp", sablier(164, 107, BLANC, BLEU), None)
    images["PATIENCE2"] = ("bmp", sablier(38, 32, (0, 0, 255), BLANC), None)
    images["LogoKorvelFairePatienter"] = ("png", logo(), (0, 0, 0))
    images["ImageJaugeInfinie"] = ("png", bloc_jauge(), FUCHSIA)
    return images


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--check", action="store_true")
    a.add_argument("dossier")
    args = a.parse_args()
    differences = 0
    for nom, (genre, img, transparent) in sorted(tout().items()):
        octets = bmp(img) if genre == "bmp" else png(img, transparent)
        chemin = os.path.join(args.dossier, nom + "." + genre)
        if args.check:
            try:
                with open(chemin, "rb") as f:
                    if f.read() != octets:
                        print("différent :", chemin)
                        differences += 1
            except OSError:
                print("absent :", chemin)
                differences += 1
        else:
            with open(chemin, "wb") as f:
                f.write(octets)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
