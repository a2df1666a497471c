/*
 * FakeHost answers every Host call from fields the test scripts: registry values keyed by
 * upper-cased key and value name, host-path mappings, embedded-item overrides with a set of items
 * marked missing, and queues of dialog and message answers taken front first. Most Host calls bump
 * a counter in calls, and many append their argument to a record list. FindInstallations without
 * scripted installations reads the fake registry through this object's own ReadRegistryString and
 * HostPathOf, so their counters and records grow too. ExtractManual writes through
 * WriteEmbeddedManual, which takes the manual from host.EmbeddedData.
 */
#include "fakehost.h"

#include "embeddeddata.h"
#include "executablename.h"
#include "gamefolder.h"
#include "messages.h"

QString FakeHost::registryId(const QString& keyPath, const QString& valueName)
{
    // Both parts are upper-cased so lookups ignore letter case: ("Software\\X", "Path") and
    // ("SOFTWARE\\x", "path") give the same id.
    return keyPath.toUpper() + u'|' + valueName.toUpper();
}

QString FakeHost::itemId(const QString& group, const QString& item)
{
    // Shaped like the resource path ":/<group>/<item>", minus the ":/".
    return group + u'/' + item;
}

void FakeHost::setRegistryString(const QString& keyPath, const QString& valueName, const QString& text)
{
    registry_.insert(registryId(keyPath, valueName), {ValueType::String, text});
}

void FakeHost::setRegistryExpandString(const QString& keyPath, const QString& valueName, const QString& text)
{
    registry_.insert(registryId(keyPath, valueName), {ValueType::ExpandString, text});
}

void FakeHost::setRegistryOtherType(const QString& keyPath, const QString& valueName, const QString& typeTag)
{
    registry_.insert(registryId(keyPath, valueName), {ValueType::Other, typeTag});
}

void FakeHost::clearRegistry()
{
    registry_.clear();
}

void FakeHost::setHostPath(const QString& windowsPath, const QString& hostPath)
{
    hostPaths_.insert(windowsPath, hostPath);
}

void FakeHost::setEmbedded(const QString& group, const QString& item, const QByteArray& bytes)
{
    // Each override clears the other state, so whichever of setEmbedded and markEmbeddedMissing
    // was called last decides.
    missingItems_.remove(itemId(group, item));
    embedded_.insert(itemId(group, item), bytes);
}

void FakeHost::markEmbeddedMissing(const QString& group, const QString& item)
{
    embedded_.remove(itemId(group, item));
    missingItems_.insert(itemId(group, item));
}

bool FakeHost::IsUserAdmin()
{
    ++calls.isUserAdmin;
    return admin;
}

bool FakeHost::IsProcessRunning(const QString& exeName)
{
    ++calls.isProcessRunning;
    processQueries.append(exeName);
    // runningProcesses may hold full paths; only their file-name part is compared, while exeName
    // is compared whole.
    for (const QString& running : runningProcesses) {
        if (SameExecutableName(ExecutableFileName(running), exeName))
            return true;
    }
    return false;
}

bool FakeHost::ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value, QString* error)
{
    ++calls.readRegistryString;
    // Recorded as the caller spelled it, not as the upper-cased lookup id.
    registryQueries.append(keyPath + u'|' + valueName);
    // Cleared first, so an unset value comes back as empty text with success.
    if (value)
        value->clear();
    const auto found = registry_.constFind(registryId(keyPath, valueName));
    if (found == registry_.constEnd())
        return true;
    // Only a value set by setRegistryOtherType fails; string and expand-string values both read as
    // plain text.
    if (found->type == ValueType::Other) {
        if (error)
            *error = Messages::ScriptedRegistryValueNotText(valueName, keyPath, found->data);
        return false;
    }
    if (value)
        *value = found->data;
    return true;
}

QString FakeHost::HostPathOf(const QString& registeredPath)
{
    ++calls.hostPathOf;
    // Unmapped paths come back as given, with the trailing slash ensured.
    return WithTrailingSlash(hostPaths_.value(registeredPath, registeredPath));
}

QString FakeHost::GivenGameFolder()
{
    return WithTrailingSlash(givenGameFolder);
}

QString FakeHost::RememberedGameFolder(QString* problem)
{
    // A scripted problem hides the remembered folder even when one is set.
    if (!rememberedFolderProblem.isEmpty()) {
        if (problem)
            *problem = rememberedFolderProblem;
        return {};
    }
    return rememberedFolder;
}

bool FakeHost::RememberGameFolder(const QString& folder)
{
    rememberedFolders.append(folder);
    rememberedFolder = folder;
    return true;
}

bool FakeHost::FindInstallations(QList<GameInstallation>* found, QString* error)
{
    ++calls.findInstallations;
    found->clear();
    // Scripted installations win; the registry path below is the fallback.
    if (installations) {
        *found = *installations;
        return true;
    }
    QString registered;
    // The registry error is handed on unchanged; a missing value is not an error and gives an
    // empty list.
    if (!ReadRegistryString(GameFiles::AppPathsKey, GameFiles::AppPathsValue, &registered, error))
        return false;
    if (registered.isEmpty())
        return true;
    const QString gameDir = HostPathOf(registered);
    // The front end is always "Wine" here, with no second field.
    if (!gameDir.isEmpty())
        found->append({QStringLiteral("Wine"), QString(), gameDir});
    return true;
}

QStringList FakeHost::SearchedPlaces()
{
    return searchedPlaces;
}

QStringList FakeHost::IncompleteGameFolders()
{
    return incompleteFolders;
}

GameShortfall FakeHost::MissingGameParts(const QString& folder)
{
    return ::MissingGameParts(folder);
}

int FakeHost::ChooseInstallation(const QList<GameInstallation>& list)
{
    offeredInstallations.append(list);
    // -1 once the scripted choices are used up.
    return installationChoices.isEmpty() ? -1 : installationChoices.takeFirst();
}

bool FakeHost::OfferGameFolderChoice(const QString& text)
{
    ++calls.offerGameFolderChoice;
    messages.append({text, Messages::ErrorTitle, MessageKind::Error});
    // Does not consume a folder; the next ChooseGameFolder takes it.
    return !chosenFolders.isEmpty();
}

QString FakeHost::ChooseGameFolder()
{
    ++calls.chooseGameFolder;
    return chosenFolders.isEmpty() ? QString() : WithTrailingSlash(chosenFolders.takeFirst());
}

QString FakeHost::ChooseSaveFile(const QString&, const QString& suggestedPath, const QString&)
{
    ++calls.chooseSaveFile;
    suggestedSavePaths.append(suggestedPath);
    return chosenSaveFiles.isEmpty() ? QString() : chosenSaveFiles.takeFirst();
}

QString FakeHost::ChooseOpenFile(const QString&, const QString& startFolder, const QString&)
{
    ++calls.chooseOpenFile;
    openStartFolders.append(startFolder);
    return chosenOpenFiles.isEmpty() ? QString() : chosenOpenFiles.takeFirst();
}

GameFolderClaim FakeHost::ClaimGameFolder(const QString& folder)
{
    claimedFolders.append(folder);
    for (const QString& held : foldersHeldElsewhere) {
        // Both sides get a trailing slash, so "/g" and "/g/" match. Held elsewhere is checked
        // before lockProblem.
        if (WithTrailingSlash(held) == WithTrailingSlash(folder))
            return {GameFolderClaim::Outcome::HeldElsewhere, claimLockFile, {}};
    }
    if (!lockProblem.isEmpty())
        return {GameFolderClaim::Outcome::Unguarded, claimLockFile, lockProblem};
    return {GameFolderClaim::Outcome::Claimed, claimLockFile, {}};
}

QString FakeHost::GetSpecialFolderPath(int csidl)
{
    ++calls.getSpecialFolderPath;
    // Only the documents folder is scripted; any other csidl yields empty text.
    return csidl == DocumentsFolder ? documentsFolder : QString();
}

bool FakeHost::ExtractManual(const QString& path, QString* error)
{
    ++calls.extractManual;
    extractedManuals.append(path);
    return WriteEmbeddedManual(*this, path, error);
}

bool FakeHost::EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error)
{
    ++calls.embeddedData;
    const QString id = itemId(group, item);
    embeddedQueries.append(id);
    // Order of lookup: marked missing, then override, then the program's real resources.
    if (missingItems_.contains(id)) {
        if (error)
            *error = Messages::EmbeddedDataMissing(item, group);
        return false;
    }
    const auto found = embedded_.constFind(id);
    if (found != embedded_.constEnd()) {
        if (bytes)
            *bytes = *found;
        return true;
    }
    return ReadEmbeddedItem(group, item, bytes, error);
}

int FakeHost::AddFontMemResource(const QByteArray& fontBytes)
{
    ++calls.addFontMemResource;
    registeredFonts.append(fontBytes);
    return fontHandle;
}

MessageAnswer FakeHost::ShowMessage(const QString& text, const QString& title, MessageKind kind)
{
    ++calls.showMessage;
    messages.append({text, title, kind});
    // The hook runs before the answer is chosen, so it sees the message already recorded.
    if (whileMessageShown)
        whileMessageShown();
    // Queued answers come first; defaults are Yes for a Yes/No question, No for an overwrite
    // question, Ok otherwise.
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (kind == MessageKind::YesNoQuestion)
        return MessageAnswer::Yes;
    return kind == MessageKind::OverwriteQuestion ? MessageAnswer::No : MessageAnswer::Ok;
}

bool FakeHost::OpenDocument(const QString& path, QString* error)
{
    ++calls.openDocument;
    openedDocuments.append(path);
    // *error is set only on failure; on success it is left as it was.
    if (!documentOpens && error)
        *error = Messages::ScriptedDocumentNotOpened(path);
    return documentOpens;
}

QString FakeHost::VirtualStoreCopyOf(const QString& path)
{
    // Empty text when no copy is scripted for path.
    return virtualStoreCopies.value(path);
}

void FakeHost::EndProcess()
{
    // Only counted; the test process goes on running.
    ++calls.endProcess;
}
