#pragma once

// The player's own model file is the original: the backup is a byte-for-byte
// copy of it, the "original" values and every reset come from it, and nothing
// invented is written into the game's folder. Driven through the real window.
#include "elementrecord.h"
#include "windowfixture.h"

#include <QLabel>

#include <QFile>

namespace {

// The player's file differs from the embedded model in two elements.
QByteArray playerModel(QByteArray model)
{
    model.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,27,");
    model.replace("Unterstand,{,-99,-10,", "Unterstand,{,-80,-10,");
    return model;
}

QStringList modelLines(const QString& path)
{
    LineList list;
    DiskFiles disk;
    list.readFile(disk, path, nullptr);
    return list.lines();
}

// Marks the file read-only, or writable again (the read-only attribute on
// Windows, the write bits elsewhere).
void setReadOnly(const QString& path, bool readOnly)
{
    const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly ? read : read | QFile::WriteOwner | QFile::WriteUser))
        << qPrintable(path);
}

}  // namespace

class OriginalsTest : public WindowFixture {
protected:
    QString backupPath() const { return gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")); }
    QString resetStatusPath() const { return gamePath(QStringLiteral("Model/ResetTreeImage.Index")); }

    // Starts with exactly the files the test wrote, none added by the fixture.
    void startAsItIs()
    {
        playerFileWritten = true;
        start();
    }

    void expectWritingDisabled()
    {
        for (const char* name : {"Speichern", "SingleElementReset", "CompleteReset"}) {
            EXPECT_FALSE(control(QString::fromLatin1(name))->isEnabled()) << name;
            EXPECT_FALSE(control(QString::fromLatin1(name))->toolTip().isEmpty()) << name;
        }
    }
};
