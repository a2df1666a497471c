#include "shortcuts.h"

#include "embeddeddata.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "numericedit.h"
#include "programconstants.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>

Shortcuts::Shortcuts(const EditorContext& context) : EditorContext(context)
{
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window_);
    connect(save, &QShortcut::activated, this, [this] {
        // The key never stores what the button would not.
        if (!ui_.Speichern->isEnabled() || !ui_.Speichern->isVisible())
            return;
        // Releasing the shortcut's keys in a value edit is no new edit of
        // what was just stored.
        if (auto* edit = qobject_cast<NumericEdit*>(QApplication::focusWidget()))
            edit->ignoreReleasesOf({Qt::Key_S, Qt::Key_Control});
        ui_.Speichern->click();
    });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window_);
    connect(quit, &QShortcut::activated, this, [this] {
        if (ui_.Beenden->isEnabled())
            ui_.Beenden->click();
    });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window_);
    connect(help, &QShortcut::activated, this, &Shortcuts::OpenManual);
}

void Shortcuts::OpenManual()
{
    const QString path = ManualPath(host_);
    if (path.isEmpty()) {
        showError(Messages::NoDocumentsFolder(ManualFileName));
        return;
    }
    QString error;
    // A manual the player deleted is put back as start-up would.
    if (!host_.files().exists(path) && !host_.ExtractManual(path, &error)) {
        showError(error);
        return;
    }
    if (!host_.OpenDocument(path, &error))
        showError(error);
}
