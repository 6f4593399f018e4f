#!/usr/bin/env python3
"""Writes the C++ declarations of the service interfaces from their catalogue.

Usage: generer_declarations.py CATALOGUE TYPES SORTIE

CATALOGUE holds one row per method (Catalogue.tsv), TYPES the program types the
parameters take (TypesServices.tsv). SORTIE receives, under
services/declarations/:
  TypesServices.h/.cpp       the types declared here and their type descriptions
  Services<Famille>.h        the interfaces of one family and their getters
  Services<Famille>.cpp      their method tables, remote proxies and dispatch
  CatalogueServices.cpp      the list of every description, for registration
Everything is plain code: constant tables, one proxy class and one dispatch
function (a switch on the method's position) per interface; no template is
instantiated per method. A file is rewritten only when its text changes, so an
unchanged catalogue recompiles nothing.
"""
import collections
import os
import sys

SIMPLES = {
    # word: (C++ type, type description, slot kind)
    'u32': ('Cardinal', 'InfoTypeCardinal', 'direct'),
    'i32': ('Integer', 'InfoTypeInteger', 'direct'),
    'u16': ('Word', 'InfoTypeWord', 'mot'),
    'bool': ('bool', 'InfoTypeBoolean', 'direct'),
    'date': ('TDateTime', 'InfoTypeDateTime', 'direct'),
    'real': ('double', 'InfoTypeDouble', 'direct'),
    'colour': ('Integer', 'InfoTypeInteger', 'direct'),
    'text': ('std::string', 'InfoTypeString', 'direct'),
    'u32[]': ('std::vector<Cardinal>', 'InfoTypeTableauCardinal', 'direct'),
    'text[]': ('std::vector<std::string>', 'InfoTypeTableauString', 'direct'),
    'stream': ('TStream*', 'InfoTypeFluxParametre', 'objet'),
    'IResultat': ('IPtr<IResultat>', 'InfoTypeIResultat()', 'interface'),
}
DRAPEAUX = {'': '0', 'const': 'pfConst', 'var': 'pfVar', 'out': 'pfOut'}


def lire_tsv(chemin):
    lignes = [l.rstrip('\n') for l in open(chemin, encoding='utf-8') if l.strip() and not l.startswith('#')]
    entete = lignes[0].split('\t')
    return [dict(zip(entete, l.split('\t'))) for l in lignes[1:]]


class Parametre:
    def __init__(self, texte, types):
        mots = texte.split(' ')
        self.drapeau = mots[0] if mots[0] in ('const', 'var', 'out') else ''
        if self.drapeau:
            mots = mots[1:]
        self.nom = mots[0]
        t = mots[1]
        self.table = ''
        if '@' in t:
            t, self.table = t.split('@', 1)
        self.mot = t
        self.flux = t == 'stream'
        if t in SIMPLES:
            self.cpp, self.info, self.genre = SIMPLES[t]
        else:
            d = types[t]
            self.cpp = t
            self.info = 'InfoType_' + t
            if d['genre'] in ('objet', 'refus'):
                self.cpp = t + '*'
                self.genre = 'objet'
            else:
                self.genre = 'direct'
        self.ecrit = self.drapeau in ('var', 'out')

    def declaration(self):
        if self.ecrit:
            return f'{self.cpp}& {self.nom}'
        if self.drapeau == 'const' and self.genre == 'objet':
            return f'{self.cpp} const& {self.nom}'
        if self.drapeau == 'const':
            return f'const {self.cpp}& {self.nom}'
        return f'{self.cpp} {self.nom}'


class Methode:
    def __init__(self, ligne, types):
        self.indice = int(ligne['indice'])
        self.nom = ligne['methode']
        self.resultat = ligne['resultat'] == 'IResultat'
        self.envoi = int(ligne['envoi']) if ligne['envoi'] else 0
        self.parametres = [] if ligne['parametres'] == '-' else [
            Parametre(p, types) for p in ligne['parametres'].split('; ')]

    def signature(self):
        r = 'IPtr<IResultat>' if self.resultat else 'void'
        return r, ', '.join(p.declaration() for p in self.parametres)


class Interface:
    def __init__(self, ligne):
        self.nom = ligne['interface']
        self.entite = self.nom[len('IService'):]
        self.guid = ligne['guid']
        self.famille = ligne['famille']
        self.classe = ligne['classe']
        self.rang = int(ligne['rang'])
        self.table = ligne['table']
        self.acces = ligne['acces']
        self.methodes = []


def nom_famille(f):
    return f[0].upper() + f[1:]


def ecrire(chemin, texte):
    if os.path.exists(chemin) and open(chemin, encoding='utf-8').read() == texte:
        return
    with open(chemin + '.tmp', 'w', encoding='utf-8') as o:
        o.write(texte)
    os.replace(chemin + '.tmp', chemin)


ENTETE = '// Generated from src/services/declarations/Catalogue.tsv by tools/services/generer_declarations.py:\n// edit the catalogue, not this file.\n'


def types_services(types):
    h = [ENTETE, '// The program types of the service parameters that have no other owner, and the type\n',
         '// descriptions of every type a service parameter takes.\n#pragma once\n\n#include <array>\n\n',
         '#include "platform/InfoType.h"\n#include "platform/Types.h"\n']
    entetes = sorted({d['declaration'] for d in types.values() if d['declaration'] != 'genere'})
    for e in entetes:
        h.append(f'#include "{e}"\n')
    h.append('\nnamespace grd {\n\n')
    for t, d in sorted(types.items()):
        if d['declaration'] != 'genere':
            continue
        if d['genre'] == 'enum':
            vals = d['valeurs'].split(',')
            h.append(f'enum class {t} : Byte {{ {", ".join(vals)} }};\n')
        elif d['genre'] == 'set':
            n = int(d['octets'])
            h.append(f'// A set of {d["valeurs"]}: bit n of the {n}-byte block for element n (from the first\n'
                     f'// element of its byte range).\nusing {t} = std::array<Byte, {n}>;\n')
    h.append('\n// The type descriptions, from which the wire form of each parameter is chosen.\n')
    h.append('extern const TInfoType InfoTypeTableauCardinal;\nextern const TInfoType InfoTypeTableauString;\n')
    h.append('extern const TInfoType InfoTypeFluxParametre;\n')
    for t in sorted(types):
        h.append(f'extern const TInfoType InfoType_{t};\n')
    h.append('\n}  // namespace grd\n')

    c = [ENTETE, '#include "services/declarations/TypesServices.h"\n\n#include "framework/Resultat.h"\n',
         '#include "platform/Flux.h"\n\nnamespace grd {\n\nnamespace {\n',
         'TInfoType Enumeration(std::string_view Nom, Int64 Maximum) {\n  TInfoType t;\n  t.Kind = tkEnumeration;\n'
         '  t.Nom = Nom;\n  t.TypeOrdinal = otUByte;\n  t.Maximum = Maximum;\n  return t;\n}\n'
         'TInfoType Element(Int64 Minimum, Int64 Maximum) {\n  TInfoType t;\n  t.Kind = tkInteger;\n'
         '  t.TypeOrdinal = otUByte;\n  t.Minimum = Minimum;\n  t.Maximum = Maximum;\n  return t;\n}\n'
         'TInfoType Ensemble(std::string_view Nom, const TInfoType* Elements) {\n  TInfoType t;\n  t.Kind = tkSet;\n'
         '  t.Nom = Nom;\n  t.TypeElement = Elements;\n  return t;\n}\n'
         'template <class T>\nTInfoType Classe(std::string_view Nom) {\n  TInfoType t;\n  t.Kind = tkClass;\n'
         '  t.Nom = Nom;\n  t.Classe = &T::ClasseStatique;\n  return t;\n}\n']
    for t, d in sorted(types.items()):
        if d['genre'] == 'set':
            lo, hi = 0, 7
            v = d['valeurs']
            if '..' in v:
                lo, hi = (int(x) for x in v.split('..'))
            else:
                hi = len(types[v]['valeurs'].split(',')) - 1 if v in types and types[v]['valeurs'] != '-' else 8 * int(d['octets']) - 1
            c.append(f'const TInfoType Elements_{t} = Element({lo}, {hi});\n')
    c.append('}  // namespace\n\n')
    c.append('const TInfoType InfoTypeTableauCardinal = InfoTypeTableau<Cardinal>("TCardinalDynArray", &InfoTypeCardinal);\n')
    c.append('const TInfoType InfoTypeTableauString = InfoTypeTableau<std::string>("TStringDynArray", &InfoTypeString);\n')
    c.append('const TInfoType InfoTypeFluxParametre = Classe<TStream>("TStream");\n')
    for t, d in sorted(types.items()):
        if d['genre'] == 'enum':
            if d['declaration'] == 'genere':
                n = len(d['valeurs'].split(',')) - 1
                c.append(f'const TInfoType InfoType_{t} = Enumeration("{t}", {n});\n')
            else:
                c.append(f'const TInfoType InfoType_{t} = Enumeration("{t}", 255);\n')
        elif d['genre'] == 'set':
            c.append(f'static_assert(sizeof({t}) == {d["octets"]}, "{t}: {d["octets"]} octets");\n')
            c.append(f'const TInfoType InfoType_{t} = Ensemble("{t}", &Elements_{t});\n')
        else:
            c.append(f'const TInfoType InfoType_{t} = Classe<{t}>("{t}");\n')
    c.append('\n}  // namespace grd\n')
    return ''.join(h), ''.join(c)


def entete_famille(famille, interfaces):
    h = [ENTETE, f'// The service interfaces of the family "{famille}" and their getters.\n#pragma once\n\n',
         '#include <string>\n#include <vector>\n\n#include "framework/Resultat.h"\n#include "net/DeclarationServices.h"\n',
         '#include "services/declarations/TypesServices.h"\n\nnamespace grd {\n\nclass TStream;\n\n']
    for i in interfaces:
        h.append(f'// Implemented by {i.classe}' + (f' on {i.table}' if i.table != '-' else '') + '.\n')
        h.append(f'struct {i.nom} : virtual IInterface {{\n  static constexpr TGUID IID = "{i.guid}"_guid;\n')
        for m in i.methodes:
            r, s = m.signature()
            h.append(f'  virtual {r} {m.nom}({s}) = 0;\n')
        h.append('};\n')
        h.append(f'template <>\nconst TDescriptionInterface& DescriptionDe<{i.nom}>();\n')
        X, I = i.entite, i.nom
        if i.acces != 'aucun':
            h.append(f'inline IPtr<{I}> Service{X}DeListe(const TListeProxiesServicesInvocables& Registre) {{\n'
                     f'  IPtr<IInterface> Objet;\n  ObtenirServiceDeListe(Registre, {I}::IID, Objet);\n'
                     f'  return TranstyperService<{I}>(Objet);\n}}\n'
                     f'inline void ObtenirService{X}(const TListeProxiesServicesInvocables& Registre, IPtr<{I}>& Service) {{\n'
                     f'  Service = Service{X}DeListe(Registre);\n}}\n')
        if i.acces == 'trois':
            h.append(f'inline IPtr<{I}> Service{X}DeBase(Integer IndexBase) {{\n  IPtr<IInterface> Objet;\n'
                     f'  ObtenirServiceDeBase(IndexBase, {I}::IID, Objet);\n  return TranstyperService<{I}>(Objet);\n}}\n'
                     f'inline IPtr<{I}> Service{X}() {{\n  IPtr<IInterface> Objet;\n'
                     f'  ObtenirServiceDeBaseCourante({I}::IID, Objet);\n  return TranstyperService<{I}>(Objet);\n}}\n')
        elif i.acces == 'drapeau':
            h.append(f'// RegistreDeLaBase: the base\'s own registry, even for an auxiliary base.\n'
                     f'inline IPtr<{I}> Service{X}DeBase(Integer IndexBase, bool RegistreDeLaBase) {{\n'
                     f'  IPtr<IInterface> Objet;\n  ObtenirServiceDeBase(IndexBase, RegistreDeLaBase, {I}::IID, Objet);\n'
                     f'  return TranstyperService<{I}>(Objet);\n}}\n'
                     f'inline IPtr<{I}> Service{X}(bool RegistreDeLaBase) {{\n'
                     f'  return Service{X}DeBase(IndexBaseServicesCourante(), RegistreDeLaBase);\n}}\n')
        h.append('\n')
    h.append('}  // namespace grd\n')
    return ''.join(h)


def chaine(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'


def unite_famille(famille, interfaces):
    F = nom_famille(famille)
    c = [ENTETE, f'#include "services/declarations/Services{F}.h"\n\n#include "net/AppelsGeneres.h"\n',
         '#include "platform/Flux.h"\n\nnamespace grd {\n\nnamespace {\n\n']
    for i in interfaces:
        I = i.nom
        # Method table, as data.
        for m in i.methodes:
            if m.parametres:
                c.append(f'const TParametreGenere P_{I}_{m.indice}[] = {{\n')
                for p in m.parametres:
                    c.append(f'    {{{chaine(p.nom)}, {DRAPEAUX[p.drapeau]}, &{p.info}, {chaine(p.table)}, {"true" if p.flux else "false"}}},\n')
                c.append('};\n')
        c.append(f'const TMethodeGeneree M_{I}[] = {{\n')
        for m in i.methodes:
            ps = f'P_{I}_{m.indice}' if m.parametres else 'nullptr'
            c.append(f'    {{{m.indice}, {chaine(m.nom)}, {"true" if m.resultat else "false"}, {ps}, {len(m.parametres)}, {m.envoi}}},\n')
        c.append('};\n\n')
        # Dispatch: the implementation's method run with the slots of a call.
        c.append(f'void Executer_{I}(IInterface* Implementation, Integer Methode, void* const* E) {{\n'
                 f'  IPtr<{I}> S;\n  if (!Supports<{I}>(Implementation, S)) ErreurTranstypage();\n  switch (Methode) {{\n')
        for k, m in enumerate(i.methodes):
            premier = 1 if m.resultat else 0
            avant, args, apres = [], [], []
            for j, p in enumerate(m.parametres):
                e = f'E[{premier + j}]'
                if p.genre == 'direct':
                    args.append(f'*static_cast<{p.cpp}*>({e})')
                elif p.genre == 'mot':
                    avant.append(f'Word a{j} = static_cast<Word>(*static_cast<Cardinal*>({e}));')
                    args.append(f'a{j}')
                    if p.ecrit:
                        apres.append(f'*static_cast<Cardinal*>({e}) = a{j};')
                elif p.genre == 'objet':
                    avant.append(f'{p.cpp} a{j} = dynamic_cast<{p.cpp}>(*static_cast<TObject**>({e}));')
                    args.append(f'a{j}')
                    if p.ecrit:
                        apres.append(f'*static_cast<TObject**>({e}) = a{j};')
                elif p.genre == 'interface':
                    avant.append(f'IPtr<IResultat> a{j};\n      Supports<IResultat>(static_cast<IPtr<IInterface>*>({e})->get(), a{j});')
                    args.append(f'a{j}')
                    if p.ecrit:
                        apres.append(f'*static_cast<IPtr<IInterface>*>({e}) = static_cast<IInterface*>(a{j}.get());')
            appel = f'S->{m.nom}({", ".join(args)})'
            c.append(f'    case {k}: {{\n')
            for a in avant:
                c.append(f'      {a}\n')
            if m.resultat:
                c.append(f'      RangerResultat(E[0], {appel});\n')
            else:
                c.append(f'      {appel};\n')
            for a in apres:
                c.append(f'      {a}\n')
            c.append('      return;\n    }\n')
        c.append('  }\n  LeverIndiceMethodeInvalide(Methode + 3);\n}\n\n')
        # The remote proxy's generated interface.
        c.append(f'class TInterfaceGeneree_{I} final : public TInterfaceGeneree<{I}> {{\n public:\n'
                 f'  using TInterfaceGeneree::TInterfaceGeneree;\n')
        for k, m in enumerate(i.methodes):
            r, s = m.signature()
            c.append(f'  {r} {m.nom}({s}) override {{\n')
            slots, avant, apres = [], [], []
            if m.resultat:
                avant.append('IPtr<IInterface> R;')
                slots.append('&R')
            for j, p in enumerate(m.parametres):
                if p.genre == 'direct':
                    slots.append(f'const_cast<void*>(static_cast<const void*>(&{p.nom}))')
                elif p.genre == 'mot':
                    avant.append(f'Cardinal a{j} = {p.nom};')
                    slots.append(f'&a{j}')
                    if p.ecrit:
                        apres.append(f'{p.nom} = static_cast<Word>(a{j});')
                elif p.genre == 'objet':
                    avant.append(f'TObject* a{j} = {p.nom};')
                    slots.append(f'&a{j}')
                    if p.ecrit:
                        apres.append(f'{p.nom} = dynamic_cast<{p.cpp}>(a{j});')
                elif p.genre == 'interface':
                    avant.append(f'IPtr<IInterface> a{j}(static_cast<IInterface*>({p.nom}.get()));')
                    slots.append(f'&a{j}')
                    if p.ecrit:
                        apres.append(f'Supports<IResultat>(a{j}.get(), {p.nom});')
            for a in avant:
                c.append(f'    {a}\n')
            if slots:
                c.append(f'    void* E[] = {{{", ".join(slots)}}};\n')
                c.append(f'    AppelerGenere({k}, E, {len(slots)});\n')
            else:
                c.append(f'    AppelerGenere({k}, nullptr, 0);\n')
            for a in apres:
                c.append(f'    {a}\n')
            if m.resultat:
                c.append('    return ResultatGenere(R);\n')
            c.append('  }\n')
        c.append('};\n\n')
    c.append('}  // namespace\n\n')
    for i in interfaces:
        I = i.nom
        c.append(f'namespace {{\nconst TInterfaceCatalogue C_{I}{{{chaine(I)}, {I}::IID, {chaine(i.famille)}, '
                 f'{chaine(i.classe)}, {i.rang}, {chaine(i.table)}, {chaine(i.acces)}, M_{I}, {len(i.methodes)}, '
                 f'&Executer_{I}}};\n}}  // namespace\n'
                 f'template <>\nconst TDescriptionInterface& DescriptionDe<{I}>() {{\n'
                 f'  static const TDescriptionInterface D = [] {{\n'
                 f'    TDescriptionInterface d = DecrireInterfaceGeneree<TInterfaceGeneree_{I}>(C_{I});\n'
                 f'    // The slots of the C++ interface, so that its order is checked against the table.\n'
                 f'    const Integer Emplacements[] = {{{", ".join(f"detail_proxies::EmplacementVirtuel(&{I}::{m.nom})" for m in i.methodes)}}};\n'
                 f'    for (std::size_t k = 0; k < d.Methodes.size(); ++k) d.Methodes[k].EmplacementVirtuel = Emplacements[k];\n'
                 f'    return d;\n  }}();\n'
                 f'  return D;\n}}\n')
    c.append('\n}  // namespace grd\n')
    return ''.join(c)


def catalogue(familles):
    c = [ENTETE, '#include "net/AppelsGeneres.h"\n']
    for f in sorted(familles):
        c.append(f'#include "services/declarations/Services{nom_famille(f)}.h"\n')
    c.append('\nnamespace grd {\n\nconst std::vector<const TDescriptionInterface*>& DescriptionsCatalogue() {\n'
             '  static const std::vector<const TDescriptionInterface*> L{\n')
    for f in sorted(familles):
        for i in familles[f]:
            c.append(f'      &DescriptionDe<{i.nom}>(),\n')
    c.append('  };\n  return L;\n}\n\n}  // namespace grd\n')
    return ''.join(c)


def main():
    cat, typ, sortie = sys.argv[1:4]
    types = {d['type']: d for d in lire_tsv(typ)}
    interfaces = collections.OrderedDict()
    for l in lire_tsv(cat):
        i = interfaces.get(l['interface'])
        if not i:
            i = interfaces[l['interface']] = Interface(l)
        i.methodes.append(Methode(l, types))
    familles = collections.OrderedDict()
    for i in interfaces.values():
        familles.setdefault(i.famille, []).append(i)
    d = os.path.join(sortie, 'services', 'declarations')
    os.makedirs(d, exist_ok=True)
    h, c = types_services(types)
    ecrire(os.path.join(d, 'TypesServices.h'), h)
    ecrire(os.path.join(d, 'TypesServices.cpp'), c)
    for f, l in familles.items():
        ecrire(os.path.join(d, f'Services{nom_famille(f)}.h'), entete_famille(f, l))
        ecrire(os.path.join(d, f'Services{nom_famille(f)}.cpp'), unite_famille(f, l))
    ecrire(os.path.join(d, 'CatalogueServices.cpp'), catalogue(familles))


if __name__ == '__main__':
    main()
