// The window's fixed layout: size, flags, control places, stacking and tab order.
#include "windowfixture.h"

#include <QLabel>

class WindowTest : public WindowFixture {
protected:
    // The names of the focused controls from Beenden on, over steps presses of Tab.
    QStringList tabWalk(qsizetype steps) const
    {
        // One name is taken before any Tab and one after each Tab, so n steps give n + 1 names.
        // The last name shows whether focus wraps around.
        control("Beenden")->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.append(QApplication::focusWidget()->objectName());
        }
        return walked;
    }
};

TEST_F(WindowTest, WindowIsFixedAtItsDesignedSize)
{
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("MAV Edit"));
    // Equal minimum and maximum sizes fix the window at 949 by 579, with no minimise or maximise
    // button.
    EXPECT_EQ(window->size(), QSize(949, 579));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(WindowTest, ControlsLieAtTheirPlaces)
{
    start();
    struct Place {
        const char16_t* name;
        QRect geometry;
    };
    // Geometries are relative to each widget's parent, which is why row controls have small
    // coordinates inside their panels and some shapes start at negative positions.
    const Place places[] = {
        {u"NoSelectImage", {363, 156, 478, 298}}, {u"Shape1", {-2, 529, 980, 2}},
        {u"Shape2", {-2, 109, 980, 2}},           {u"Image1", {-49, 537, 350, 35}},
        {u"Beenden", {617, 538, 327, 33}},        {u"ModellTree", {6, 114, 275, 374}},
        {u"Speichern", {295, 492, 649, 33}},      {u"CompleteReset", {4, 492, 277, 33}},
        {u"SingleElementReset", {627, 464, 317, 25}}, {u"Panel1", {287, 114, 691, 149}},
        {u"Panel2", {288, 263, 690, 225}},        {u"Panel3", {0, 0, 949, 106}},
        {u"Shape5", {559, 31, 357, 44}},          {u"ObjektnameLabel", {560, 32, 355, 42}},
        {u"Image2", {426, 7, 93, 93}},            {u"BuildingImage", {436, 17, 73, 73}},
        {u"Image3", {6, 7, 329, 93}},             {u"Shape3", {321, -8, 2, 159}},
        {u"Shape4", {320, -11, 2, 236}},
        // one row of each column of both panels
        {u"BaukostenLabel", {2, 21, 130, 26}},    {u"BaukostenEdit", {142, 24, 65, 22}},
        {u"BaukostenUpD", {207, 24, 16, 22}},     {u"BaukostenPng", {226, 24, 25, 25}},
        {u"BaukostenBtn", {252, 24, 65, 25}},     {u"FengShuiLabel", {334, 124, 130, 26}},
        {u"FengShuiEdit", {474, 124, 65, 22}},    {u"FengShuiBtn", {585, 124, 65, 25}},
        {u"RückentwicklungLabel", {1, -2, 130, 26}}, {u"KeramikzugangEdit", {140, 200, 65, 25}},
        {u"DramazugangLabel", {335, 174, 130, 26}}, {u"DramazugangBtn", {584, 175, 65, 25}},
    };
    for (const Place& place : places) {
        const QString name = QString::fromUtf16(place.name);
        QWidget* widget = control(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place.geometry) << name.toStdString();
    }
    EXPECT_EQ(window->findChildren<Picture*>().size(), 5 + 27);
}

TEST_F(WindowTest, ElementResetLiesAbovePanel2)
{
    start();
    // Among siblings, a later position in children() means drawn on top, so the reset must lie
    // above Panel2 and Panel1 above NoSelectImage.
    const QObjectList& children = window->children();
    EXPECT_GT(children.indexOf(control("SingleElementReset")), children.indexOf(control("Panel2")));
    EXPECT_GT(children.indexOf(control("Panel1")), children.indexOf(control("NoSelectImage")));
    clickNode(QStringLiteral("Unterstand"));
    QWidget* reset = control("SingleElementReset");
    // The reset spans y 464 to 488 and Panel2 spans y 263 to 487, so they overlap. childAt must
    // still find the reset at its centre.
    const QPoint centre = reset->geometry().center();
    EXPECT_EQ(window->childAt(centre), reset);
}

// The list ends with Beenden again, so the walk must wrap from the last edit back to the first
// command, skipping the disabled Baukosten and Arbeiter.
TEST_F(WindowTest, TabWalksCommandsThenTheNumericEdits)
{
    start();
    clickNode(QStringLiteral("Unterstand"));  // every edit enabled but Baukosten and Arbeiter
    const QStringList expected = {
        u"Beenden"_qs, u"ModellTree"_qs, u"Speichern"_qs, u"CompleteReset"_qs, u"SingleElementReset"_qs,
        u"SteuernEdit"_qs, u"BewohnerEdit"_qs, u"AttraktivitätEdit"_qs, u"ReichweiteEdit"_qs,
        u"FeuergefahrEdit"_qs, u"EinsturzgefahrEdit"_qs, u"RisikoverminderungEdit"_qs, u"FengShuiEdit"_qs,
        u"RückentwicklungEdit"_qs, u"WeiterentwicklungEdit"_qs, u"LebensmittelQualitätEdit"_qs, u"Beenden"_qs,
    };
    // steps is one less than the number of names, because the first name is taken before any Tab.
    EXPECT_EQ(tabWalk(expected.size() - 1), expected);
}

// A building reaches Baukosten and Arbeiter, but not Steuern, Bewohner or any edit of Panel2,
// before the walk wraps back to Beenden.
TEST_F(WindowTest, TabSkipsTheDisabledEditsAndTheHiddenPanelOfABuilding)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));  // Steuern and Bewohner disabled, Panel2 hidden
    const QStringList expected = {
        u"Beenden"_qs, u"ModellTree"_qs, u"Speichern"_qs, u"CompleteReset"_qs, u"SingleElementReset"_qs,
        u"BaukostenEdit"_qs, u"ArbeiterEdit"_qs, u"AttraktivitätEdit"_qs, u"ReichweiteEdit"_qs,
        u"FeuergefahrEdit"_qs, u"EinsturzgefahrEdit"_qs, u"RisikoverminderungEdit"_qs, u"FengShuiEdit"_qs,
        u"Beenden"_qs,
    };
    EXPECT_EQ(tabWalk(expected.size() - 1), expected);
}
