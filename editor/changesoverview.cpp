/*
 * Opens the list of changes from the footer button, Ctrl+L or the tree's context menu. ShowChanges
 * rereads the model file, compares it with PristineModel through ListChanges, and shows the dialog
 * with a header and optional notes. After the dialog it either hands over to import or expands,
 * selects and scrolls to the chosen element. ImportChanges runs the import and, when that returns
 * a report, reopens the list with the report as its note.
 */
#include "changesoverview.h"

#include "changelistimport.h"
#include "changesdialog.h"
#include "changeslist.h"
#include "editorstate.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"
#include "programconstants.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

ChangesOverview::ChangesOverview(const EditorContext& context, ChangeListImport& import)
    : EditorContext(context), import_(import)
{
    connect(ui_.Aenderungen, &QPushButton::clicked, this, [this] { ShowChanges(); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), window_);
    // A QShortcut fires whatever state the button is in, so it checks the button's enabled state
    // itself.
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (ui_.Aenderungen->isEnabled())
            ShowChanges();
    });
    ui_.ModellTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.ModellTree, &QWidget::customContextMenuRequested, this, &ChangesOverview::showTreeMenu);
}

void ChangesOverview::ShowChanges(const QString& note)
{
    const QString blocker = changesBlocker();
    // A blocker is shown and the file is not read.
    if (!blocker.isEmpty()) {
        showError(blocker);
        return;
    }
    // The file as it is now, also when another program changed it.
    QByteArray bytes;
    QString error;
    // Read fresh from disk rather than taken from CurrentModel, within ReadLimit::ModelFile. A
    // failed read shows the error text and opens no dialog.
    if (!host_.files().read(state_.ModelFilePath(), &bytes, &error, ReadLimit::ModelFile)) {
        showError(error);
        return;
    }
    const QList<ElementChanges> changes = ListChanges(*ui_.ModellTree, state_.NodeIndexList,
                                                      LineList::fromBytes(bytes), state_.Model.PristineModel);
    QStringList notes;
    if (!note.isEmpty())
        notes.append(note);
    // With IsDirty set, the selected element's edits are not in the file yet, so a note naming its
    // caption says they are missing from the list.
    if (state_.IsDirty)
        notes.append(Messages::UnsavedEditsNotListed(selectedCaption()));
    const QStringList lines = header();
    ChangesDialog dialog(changes, lines, notes.join(u'\n'), window_);
    // Built once before exec and captured by value by both callbacks, so saving and copying give
    // the same header and list that are shown.
    const QString text = ChangesText(changes, lines);
    dialog.onSave = [this, text] { saveAsText(text); };
    dialog.onCopy = [text] { QGuiApplication::clipboard()->setText(text); };
    const int answer = dialog.exec();
    // Checked before the answer, because the import button closes the dialog with Rejected and
    // would otherwise end below.
    if (dialog.importRequested()) {
        ImportChanges();
        return;
    }
    if (answer != QDialog::Accepted || dialog.chosenPosition() < 0)
        return;
    // The normal selection flow: unsaved edits are asked about first.
    QTreeWidgetItem* node = ui_.ModellTree->itemAtPosition(dialog.chosenPosition());
    // A position the tree no longer holds ends quietly.
    if (!node)
        return;
    // Ancestors are expanded first, so the node can be shown and scrolled to.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    ui_.ModellTree->selectPosition(dialog.chosenPosition());
    // Scrolls to whatever node the selection ends on.
    ui_.ModellTree->scrollToItem(ui_.ModellTree->selectedNode());
}

void ChangesOverview::ImportChanges()
{
    const QString stored = import_.ImportChanges();
    // Empty text reopens nothing; otherwise the stored report stands as the note above the fresh
    // list.
    if (!stored.isEmpty())
        ShowChanges(stored);
}

QStringList ChangesOverview::header() const
{
    return {Messages::ChangesHeader(QDir::toNativeSeparators(state_.ModelFilePath())), originalSourceHint()};
}

void ChangesOverview::saveAsText(const QString& text)
{
    const QString documents = host_.GetSpecialFolderPath(Host::DocumentsFolder);
    // Without a documents folder, only the bare file name is suggested.
    const QString suggested = documents.isEmpty() ? Messages::ChangesFileName
                                                  : documents + u'/' + Messages::ChangesFileName;
    const QString path = host_.ChooseSaveFile(Messages::SaveChangesTitle, suggested, Messages::TextFilesFilter);
    // An empty path ends without writing.
    if (path.isEmpty())
        return;
    QString error;
    // The text is written as UTF-8; a failed write is shown.
    if (!host_.files().writeExactly(path, text.toUtf8(), &error))
        showError(error);
}

void ChangesOverview::showTreeMenu(const QPoint& at)
{
    QMenu menu(ui_.ModellTree);
    QAction* show = menu.addAction(Messages::ChangesMenuEntry);
    // Both entries follow the footer button's enabled state, so the menu offers nothing the button
    // would refuse.
    show->setEnabled(ui_.Aenderungen->isEnabled());
    QAction* import = menu.addAction(Messages::ImportChangesMenuEntry);
    import->setEnabled(ui_.Aenderungen->isEnabled());
    // The request position is in viewport coordinates, hence the mapping. A dismissed menu returns
    // nullptr, which matches neither action.
    QAction* chosen = menu.exec(ui_.ModellTree->viewport()->mapToGlobal(at));
    if (chosen == show)
        ShowChanges();
    else if (chosen == import)
        ImportChanges();
}
