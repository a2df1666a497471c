#include "changesoverview.h"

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

ChangesOverview::ChangesOverview(const EditorContext& context) : EditorContext(context)
{
    connect(ui_.Aenderungen, &QPushButton::clicked, this, &ChangesOverview::ShowChanges);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), window_);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (ui_.Aenderungen->isEnabled())
            ShowChanges();
    });
    ui_.ModellTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.ModellTree, &QWidget::customContextMenuRequested, this, &ChangesOverview::showTreeMenu);
}

void ChangesOverview::ShowChanges()
{
    if (!state_.ModelLoaded || !state_.PristineLoaded || !state_.TreeBuilt) {
        showError(state_.StartupProblem.isEmpty() ? Messages::ModelNotLoaded : state_.StartupProblem);
        return;
    }
    // The file as it is now, also when another program changed it.
    QByteArray bytes;
    QString error;
    if (!host_.files().read(state_.ModelFilePath(), &bytes, &error, ReadLimit::ModelFile)) {
        showError(error);
        return;
    }
    const QList<ElementChanges> changes = ListChanges(*ui_.ModellTree, state_.NodeIndexList,
                                                      LineList::fromBytes(bytes), state_.Model.PristineModel);
    const QString unsaved = state_.IsDirty ? Messages::UnsavedEditsNotListed(selectedCaption()) : QString();
    const QStringList lines = header();
    ChangesDialog dialog(changes, lines, unsaved, window_);
    const QString text = ChangesText(changes, lines);
    dialog.onSave = [this, text] { saveAsText(text); };
    dialog.onCopy = [text] { QGuiApplication::clipboard()->setText(text); };
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPosition() < 0)
        return;
    // The normal selection flow: unsaved edits are asked about first.
    QTreeWidgetItem* node = ui_.ModellTree->itemAtPosition(dialog.chosenPosition());
    if (!node)
        return;
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    ui_.ModellTree->selectPosition(dialog.chosenPosition());
    ui_.ModellTree->scrollToItem(ui_.ModellTree->selectedNode());
}

QStringList ChangesOverview::header() const
{
    return {Messages::ChangesHeader(QDir::toNativeSeparators(state_.ModelFilePath())), originalSourceHint()};
}

void ChangesOverview::saveAsText(const QString& text)
{
    const QString documents = host_.GetSpecialFolderPath(Host::DocumentsFolder);
    const QString suggested = documents.isEmpty() ? Messages::ChangesFileName
                                                  : documents + u'/' + Messages::ChangesFileName;
    const QString path = host_.ChooseSaveFile(Messages::SaveChangesTitle, suggested, Messages::TextFilesFilter);
    if (path.isEmpty())
        return;
    QString error;
    if (!host_.files().writeExactly(path, text.toUtf8(), &error))
        showError(error);
}

void ChangesOverview::showTreeMenu(const QPoint& at)
{
    QMenu menu(ui_.ModellTree);
    QAction* show = menu.addAction(Messages::ChangesMenuEntry);
    show->setEnabled(ui_.Aenderungen->isEnabled());
    if (menu.exec(ui_.ModellTree->viewport()->mapToGlobal(at)) == show)
        ShowChanges();
}
