// The definitions that come from a service interface's declaration
// (DeclarationServices.h): its method table and the generated interface of
// its remote proxy. One .cpp file per interface (or per family of them)
// includes this header and writes
//
//   GRD_DEFINIR_SERVICE(IServiceJourFerie)
//
// inside namespace grd. The method table is DescriptionDe<IServiceJourFerie>:
// each method with its declaration index, its name, its convention, its
// parameters (names, flags, types, article tables) and its typed frame, by
// which the receiving side runs a call on the implementation; the generated
// interface sends each call to the method of the same position in the table
// of the other end. Nothing here is written by hand per method: the index,
// the name and the parameters come from the declaration's one list.
//
// The templates instantiated here are the proxies' typed frames; they stay
// out of the headers the callers of the services include.
#pragma once

#include "net/DeclarationServices.h"
#include "net/ProxiesAutomatiques.h"

// ---- Lists of parameters

// The count of a macro's arguments (1 to 24), and F applied to each, comma
// separated; nothing for no argument.
#define GRD_SVC_COMPTER(...) GRD_SVC_COMPTER_(__VA_ARGS__, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define GRD_SVC_COMPTER_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, N, ...) N
#define GRD_SVC_MAP_1(F, a) F(a)
#define GRD_SVC_MAP_2(F, a, ...) F(a), GRD_SVC_MAP_1(F, __VA_ARGS__)
#define GRD_SVC_MAP_3(F, a, ...) F(a), GRD_SVC_MAP_2(F, __VA_ARGS__)
#define GRD_SVC_MAP_4(F, a, ...) F(a), GRD_SVC_MAP_3(F, __VA_ARGS__)
#define GRD_SVC_MAP_5(F, a, ...) F(a), GRD_SVC_MAP_4(F, __VA_ARGS__)
#define GRD_SVC_MAP_6(F, a, ...) F(a), GRD_SVC_MAP_5(F, __VA_ARGS__)
#define GRD_SVC_MAP_7(F, a, ...) F(a), GRD_SVC_MAP_6(F, __VA_ARGS__)
#define GRD_SVC_MAP_8(F, a, ...) F(a), GRD_SVC_MAP_7(F, __VA_ARGS__)
#define GRD_SVC_MAP_9(F, a, ...) F(a), GRD_SVC_MAP_8(F, __VA_ARGS__)
#define GRD_SVC_MAP_10(F, a, ...) F(a), GRD_SVC_MAP_9(F, __VA_ARGS__)
#define GRD_SVC_MAP_11(F, a, ...) F(a), GRD_SVC_MAP_10(F, __VA_ARGS__)
#define GRD_SVC_MAP_12(F, a, ...) F(a), GRD_SVC_MAP_11(F, __VA_ARGS__)
#define GRD_SVC_MAP_13(F, a, ...) F(a), GRD_SVC_MAP_12(F, __VA_ARGS__)
#define GRD_SVC_MAP_14(F, a, ...) F(a), GRD_SVC_MAP_13(F, __VA_ARGS__)
#define GRD_SVC_MAP_15(F, a, ...) F(a), GRD_SVC_MAP_14(F, __VA_ARGS__)
#define GRD_SVC_MAP_16(F, a, ...) F(a), GRD_SVC_MAP_15(F, __VA_ARGS__)
#define GRD_SVC_MAP_17(F, a, ...) F(a), GRD_SVC_MAP_16(F, __VA_ARGS__)
#define GRD_SVC_MAP_18(F, a, ...) F(a), GRD_SVC_MAP_17(F, __VA_ARGS__)
#define GRD_SVC_MAP_19(F, a, ...) F(a), GRD_SVC_MAP_18(F, __VA_ARGS__)
#define GRD_SVC_MAP_20(F, a, ...) F(a), GRD_SVC_MAP_19(F, __VA_ARGS__)
#define GRD_SVC_MAP_21(F, a, ...) F(a), GRD_SVC_MAP_20(F, __VA_ARGS__)
#define GRD_SVC_MAP_22(F, a, ...) F(a), GRD_SVC_MAP_21(F, __VA_ARGS__)
#define GRD_SVC_MAP_23(F, a, ...) F(a), GRD_SVC_MAP_22(F, __VA_ARGS__)
#define GRD_SVC_MAP_24(F, a, ...) F(a), GRD_SVC_MAP_23(F, __VA_ARGS__)
#define GRD_SVC_MAP(F, ...) __VA_OPT__(GRD_SVC_CAT(GRD_SVC_MAP_, GRD_SVC_COMPTER(__VA_ARGS__))(F, __VA_ARGS__))
// The same over a parenthesised list; the list is expanded before the count.
#define GRD_SVC_MAP_LISTE(F, Liste) GRD_SVC_MAP_LISTE_(F, GRD_SVC_SANS_PARENTHESES Liste)
#define GRD_SVC_MAP_LISTE_(F, ...) GRD_SVC_MAP(F, __VA_ARGS__)

// ---- Pieces of the definitions

#define GRD_SVC_CONVENTION(...) GRD_SVC_CONVENTION_##__VA_ARGS__
#define GRD_SVC_CONVENTION_ Standard
#define GRD_SVC_CONVENTION_Standard Standard
#define GRD_SVC_CONVENTION_SafeCall SafeCall

#define GRD_SVC_DRAPEAU_val 0
#define GRD_SVC_DRAPEAU_adr ::grd::pfAddress
#define GRD_SVC_DRAPEAU_const ::grd::pfConst
#define GRD_SVC_DRAPEAU_var ::grd::pfVar
#define GRD_SVC_DRAPEAU_out ::grd::pfOut

// A parameter of the method table: its name, its flags, its article table.
#define GRD_SVC_NOM_PARAM(Drapeau, Type, Nom, ...) \
  ::grd::TNomParametre(#Nom, GRD_SVC_DRAPEAU_##Drapeau, #__VA_ARGS__)
// A method of the method table.
#define GRD_SVC_DESCRIPTION(Indice, Resultat, Nom, Parametres, ...)                                     \
  ::grd::DecrireMethode<&TInterfaceDecrite::Nom, ::grd::TConventionAppel::GRD_SVC_CONVENTION(__VA_ARGS__)>( \
      #Nom, {GRD_SVC_SANS_PARENTHESES Parametres}, Indice),

// A parameter kept whole, to be declared and named in the proxy.
#define GRD_SVC_TUPLE(Drapeau, Type, Nom, ...) (Drapeau, Type, Nom)
#define GRD_SVC_PARAM_TUPLE(t) GRD_SVC_PARAM t
#define GRD_SVC_NOM_TUPLE(t) GRD_SVC_NOM_TUPLE_ t
#define GRD_SVC_NOM_TUPLE_(Drapeau, Type, Nom) Nom
// A method of the generated interface.
#define GRD_SVC_MANDATAIRE(Indice, Resultat, Nom, Parametres, ...)                             \
  Resultat Nom(GRD_SVC_MAP_LISTE(GRD_SVC_PARAM_TUPLE, Parametres)) override {                  \
    return Appel<&TInterfaceDecrite::Nom, ::grd::TConventionAppel::GRD_SVC_CONVENTION(__VA_ARGS__)>( \
        GRD_SVC_MAP_LISTE(GRD_SVC_NOM_TUPLE, Parametres));                                      \
  }

// The generated interface of I and its method table.
#define GRD_DEFINIR_SERVICE(I)                                                                 \
  class TInterfaceGeneree_##I final : public ::grd::TInterfaceGeneree<I> {                     \
   public:                                                                                     \
    using TInterfaceDecrite = I;                                                               \
    using TInterfaceGeneree::TInterfaceGeneree;                                                \
    GRD_METHODES_##I(GRD_SVC_MANDATAIRE, GRD_SVC_TUPLE)                                        \
  };                                                                                           \
  template <>                                                                                  \
  const ::grd::TDescriptionInterface& DescriptionDe<I>() {                                     \
    using TInterfaceDecrite = I;                                                               \
    static const ::grd::TDescriptionInterface D = ::grd::DecrireInterface<I, TInterfaceGeneree_##I>( \
        #I, {GRD_METHODES_##I(GRD_SVC_DESCRIPTION, GRD_SVC_NOM_PARAM)});                       \
    return D;                                                                                  \
  }
