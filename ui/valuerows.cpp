/*
 * Holds the fixed table of all 27 value rows, which valueRows() hands out to drive layout,
 * display, store and comparison. Each entry lists its fields in ValueRow's order: six names, then
 * panel, column, line, kind, minimum, maximum, increment, the building source, the house source,
 * and last a RowLook set by designated fields. Number rows carry a stepper name and real limits.
 * Access rows have an empty stepper name and limits 0, 0, 0. The entries run Panel1 left, Panel1
 * right, Panel2 left, Panel2 right, which gives the ten-then-seventeen order that valueRows()
 * promises.
 */
#include "valuerows.h"

#include "messages.h"

#include <array>

namespace {

// A source with record None and slot -1. It is used for every Panel2 row's building side and for
// rows that exist for only one kind of element, such as Steuern and Bewohner on the building side
// or Baukosten and Arbeiter on the house side.
constexpr SlotSource none{};
// b(n) binds a row to slot n of the building record and h(n) to slot n of the house record. A row
// may use the same slot for both, as Attraktivität does with b(4), b(4).
constexpr SlotSource b(int slot) { return {SlotSource::Building, slot}; }
constexpr SlotSource h(int slot) { return {SlotSource::House, slot}; }

// Short names only, so that each entry fits a few lines.
constexpr RowPanel P1 = RowPanel::Panel1;
constexpr RowPanel P2 = RowPanel::Panel2;
// Num rows get a numeric edit with a stepper. Acc rows get an access toggle, so their limits and
// increment stay 0.
constexpr RowKind Num = RowKind::Number;
constexpr RowKind Acc = RowKind::Access;

// The names keep the letter case the window has always had; the lookup by
// name ignores the case of A-Z, so every row still resolves.
constexpr std::array<ValueRow, 27> kRows{{
    // Panel1, left column
    {u"Baukosten", u"BaukostenLabel", u"BaukostenEdit", u"BaukostenBtn", u"BaukostenPng", u"BaukostenUpD",
     P1, 0, 1, Num, 0, 5000, 10, b(3), none,
     {.labelRaise = 3, .lightBase = true, .tabPosition = 0}},
    {u"Steuern", u"SteuernLabel", u"SteuernEdit", u"SteuernBtn", u"SteuernPng", u"SteuernUpD",
     P1, 0, 2, Num, 0, 70, 25, none, h(20),
     {.labelRaise = 3, .tabPosition = 1}},
    {u"Attraktivität", u"AttraktivitätLabel", u"AttraktivitätEdit", u"AttraktivitätBtn", u"AttraktivitätPng",
     u"AttraktivitätUpD", P1, 0, 3, Num, -100, 100, 1, b(4), b(4),
     {.labelRaise = 3, .tabPosition = 4}},
    {u"Feuergefahr", u"FeuergefahrLabel", u"FeuergefahrEdit", u"FeuergefahrBtn", u"FeuergefahrPnG",
     u"FeuergefahrUpD", P1, 0, 4, Num, 0, 25, 1, b(9), b(9),
     {.labelRaise = 3, .tabPosition = 6}},
    {u"Einsturzgefahr", u"EinsturzgefahrLabel", u"EinsturzgefahrEdit", u"EinsturzgefahrBtn",
     u"EinsturzgefahrPnG", u"EinsturzgefahrUpD", P1, 0, 5, Num, 0, 25, 1, b(10), b(10),
     {.labelRaise = 3, .tabPosition = 7}},
    // Panel1, right column
    {u"Arbeiter", u"ArbeiterLabel", u"ArbeiterEdit", u"ArbeiterBtn", u"ArbeiterPng", u"ArbeiterUpD",
     P1, 1, 1, Num, 0, 500, 1, b(8), none,
     {.tabPosition = 2}},
    {u"Bewohner", u"BewohnerLabel", u"BewohnerEdit", u"BewohnerBtn", u"BewohnerPng", u"BewohnerUpD",
     P1, 1, 2, Num, 0, 500, 1, none, h(19),
     {.tabPosition = 3}},
    {u"wirksame Reichweite", u"ReichweiteLabel", u"ReichweiteEdit", u"ReichweiteBtn", u"ReichweitePng",
     u"ReichweiteUpD", P1, 1, 3, Num, 0, 10, 1, b(7), b(7),
     {.tabPosition = 5}},
    {u"Risikoverminderung", u"RisikoverminderungLabel", u"RisikoverminderungEdit", u"RisikoverminderungBtn",
     u"RisikoverminderungPnG", u"RisikoverminderungUpD", P1, 1, 4, Num, 0, 50, 1, b(12), b(12),
     {.tabPosition = 8}},
    {u"FengShui", u"FengShuiLabel", u"FengShuiEdit", u"FengShuiBtn", u"FengShuiPnG", u"FengShuiUpD",
     P1, 1, 5, Num, 0, 10, 1, b(15), b(15),
     {.tabPosition = 9}},
    // Panel2, left column
    {u"Rückentwicklung", u"RückentwicklungLabel", u"RückentwicklungEdit", u"RückentwicklungBtn",
     u"RückentwicklungPng", u"RückentwicklungUpD", P2, 0, 1, Num, -99, 100, 1, none, h(2),
     {.labelRaise = 2, .labelLeft = 1, .hint = Messages::DowngradeHint,
      .tabPosition = 10}},
    {u"Weiterentwicklung", u"WeiterentwicklungLabel", u"WeiterentwicklungEdit", u"WeiterentwicklungBtn",
     u"WeiterentwicklungPng", u"WeiterentwicklungUpD", P2, 0, 2, Num, -99, 75, 1, none, h(3),
     {.labelRaise = 3, .hint = Messages::UpgradeHint, .tabPosition = 11}},
    {u"Lebensmittelqualität", u"LebenmittelqualitätLabel", u"LebensmittelQualitätEdit",
     u"LebensmittelqualitätBtn", u"LebensmittelqualitätPng", u"LebensmittelQualitätUpD", P2, 0, 3, Num, 0, 70, 1,
     none, h(10),
     {.labelRaise = 3, .tabPosition = 12}},
    {u"Wasserzugang", u"WasserzugangLabel", u"WasserzugangEdit", u"WasserzugangBtn", u"WasserzugangPng", u"",
     P2, 0, 4, Acc, 0, 0, 0, none, h(5),
     {.labelRaise = 3}},
    {u"Ahnenzugang", u"AhnenzugangLabel", u"AhnenZugangEdit", u"AhnenzugangBtn", u"AhnenzugangPnG", u"",
     P2, 0, 5, Acc, 0, 0, 0, none, h(23),
     {.labelRaise = 3}},
    {u"Hanfzugang", u"HanfzugangLabel", u"HanfzugangEdit", u"HanfzugangBtn", u"HanfzugangPnG", u"",
     P2, 0, 6, Acc, 0, 0, 0, none, h(11),
     {.labelRaise = 3}},
    {u"Kräuterkundiger", u"KräuterzugangLabel", u"KräuterzugangEdit", u"KräuterzugangBtn",
     u"KräuterzugangPng", u"", P2, 0, 7, Acc, 0, 0, 0, none, h(4),
     {.labelRaise = 3}},
    {u"Musikzugang", u"MusikzugangLabel", u"MusikzugangEdit", u"MusikzugangBtn", u"MusikzugangPng", u"",
     P2, 0, 8, Acc, 0, 0, 0, none, h(7),
     {.labelRaise = 3}},
    {u"Keramikzugang", u"KeramikZugangLabel", u"KeramikzugangEdit", u"KeramikZugangBtn", u"KeramikzugangPnG",
     u"", P2, 0, 9, Acc, 0, 0, 0, none, h(12),
     {.labelRaise = 3}},
    // Panel2, right column
    {u"Akupunkturzugang", u"AkupunkturzugangLabel", u"AkupunkturzugangEdit", u"AkupunkturzugangBtn",
     u"AkupunkturzugangPng", u"", P2, 1, 1, Acc, 0, 0, 0, none, h(6), {}},
    {u"Akrobatenzugang", u"AkrobatzugangLabel", u"AkrobatzugangEdit", u"AkrobatzugangBtn",
     u"AkrobatzugangPng", u"", P2, 1, 2, Acc, 0, 0, 0, none, h(8), {}},
    {u"Teezugang", u"TeezugangLabel", u"TeeZugangEdit", u"TeezugangBtn", u"TeezugangPnG", u"",
     P2, 1, 3, Acc, 0, 0, 0, none, h(13), {}},
    {u"Daoisten / Bhudisten", u"DaoistenBhudistenZugangLabel", u"DaoistenBhudistenZugangEdit",
     u"DaoistenBhudistenZugangBtn", u"DaoistenBhudistenZugangPnG", u"", P2, 1, 4, Acc, 0, 0, 0, none, h(25), {}},
    {u"Seidezugang", u"SeideZugangLabel", u"SeideZugangEdit", u"SeidezugangBtn", u"SeidezugangPng", u"",
     P2, 1, 5, Acc, 0, 0, 0, none, h(14), {}},
    {u"Bronze-/Lackware", u"BronzeLackWareZugangLabel", u"BronzeLackWareZugangEdit", u"BronzeLackWareZugangBtn",
     u"BronzeLackWareZugangPnG", u"", P2, 1, 6, Acc, 0, 0, 0, none, h(15), {}},
    {u"Konfuziuszugang", u"KonfuziuszugangLabel", u"KonfuziusZugangEdit", u"KonfuziusZugangBtn",
     u"KonfuziusZugangPng", u"", P2, 1, 7, Acc, 0, 0, 0, none, h(24),
     {.labelRaise = 1}},
    {u"Theaterzugang", u"DramazugangLabel", u"DramazugangEdit", u"DramazugangBtn", u"DramazugangPng", u"",
     P2, 1, 8, Acc, 0, 0, 0, none, h(9),
     {.labelRaise = 1, .labelLeft = 335}},
}};

}  // namespace

// The span views the constant static array, so it stays valid for the whole run and is never
// copied. tabPosition numbers 0 to 12 go only to Number rows and do not follow table order
// (Attraktivität is 4, Arbeiter is 2). Access rows keep -1 and so take no place among the numeric
// edits.
std::span<const ValueRow> valueRows()
{
    return kRows;
}
