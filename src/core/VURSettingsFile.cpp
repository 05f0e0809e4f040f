/*
 * Keeps a tree of named keys holding typed values (dword, sz, expand_sz) and stores it as one
 * indented JSON document with a format tag, a version and the root key. Load rebuilds the whole
 * tree through KeyFromJson. On any flaw it keeps an empty tree and marks the file damaged. Save
 * writes KeyToJson's output through QSaveFile, first renaming a damaged file aside so its bytes
 * survive. Paths are backslash-separated key names that Find walks from the root, optionally
 * creating missing keys, and every name lookup ignores case.
 */
#include "VURSettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Load accepts only a top object whose "format" equals this tag exactly; the version is written
// but never checked on reading.
const QLatin1String kFormat("Quill::MIZ settings");
const int kVersion = 1;

// Maps a value type to its JSON tag; String, and any type not listed, falls through to "sz", which
// KeyFromJson reads back as String.
QString TypeName(TVURSettingsFile::ValueType type)
{
    switch (type) {
    case TVURSettingsFile::ValueType::DWord:
        return QStringLiteral("dword");
    case TVURSettingsFile::ValueType::ExpandString:
        return QStringLiteral("expand_sz");
    case TVURSettingsFile::ValueType::String:
        break;
    }
    return QStringLiteral("sz");
}

// Turns a key and its subtree into JSON, recursing into subkeys in their stored order so a save
// keeps the order Load saw.
QJsonObject KeyToJson(const TVURSettingsFile::Key &key)
{
    QJsonArray values;
    for (const TVURSettingsFile::Value &value : key.values) {
        QJsonObject entry{{QStringLiteral("name"), value.name}, {QStringLiteral("type"), TypeName(value.type)}};
        // A dword goes out as a qint64 so every value from 0 to 4294967295 stays a whole JSON
        // number.
        if (value.type == TVURSettingsFile::ValueType::DWord)
            entry.insert(QStringLiteral("data"), qint64(value.number));
        else
            entry.insert(QStringLiteral("data"), value.text);
        values.append(entry);
    }
    QJsonArray subkeys;
    for (const auto &subkey : key.subkeys)
        subkeys.append(KeyToJson(*subkey));
    QJsonObject object{{QStringLiteral("name"), key.name}};
    // Empty "values" and "keys" arrays are left out; KeyFromJson reads a missing member as an
    // empty array, so the round trip is unchanged.
    if (!values.isEmpty())
        object.insert(QStringLiteral("values"), values);
    if (!subkeys.isEmpty())
        object.insert(QStringLiteral("keys"), subkeys);
    return object;
}

// Whether the name was not in the set before.
bool InsertNew(QSet<QString> &names, const QString &name)
{
    // Compares sizes because QSet::insert returns an iterator, not whether the name was new.
    const qsizetype before = names.size();
    names.insert(name);
    return names.size() > before;
}

// Fills key from object and returns false on the first bad entry (unknown type, data of the wrong
// JSON kind, a non-object subkey, or two subkeys whose names differ only in case); the caller then
// discards the partly filled key.
bool KeyFromJson(const QJsonObject &object, TVURSettingsFile::Key &key)
{
    key.name = object.value(QStringLiteral("name")).toString();
    // Names are looked up in hashes: a file of many thousands of keys or
    // values loads in time that grows with its size, not its square.
    QHash<QString, qsizetype> valueAt;
    for (const QJsonValue &item : object.value(QStringLiteral("values")).toArray()) {
        const QJsonObject entry = item.toObject();
        const QString type = entry.value(QStringLiteral("type")).toString();
        const QJsonValue data = entry.value(QStringLiteral("data"));
        const QString name = entry.value(QStringLiteral("name")).toString();
        // Value names match case-insensitively, as FindValue does. Given "Size" then "size", the
        // second entry overwrites the first value's type and data but keeps the name "Size".
        const QString folded = name.toCaseFolded();
        qsizetype at = valueAt.value(folded, -1);
        if (at < 0) {
            at = key.values.size();
            valueAt.insert(folded, at);
            key.values.append(TVURSettingsFile::Value{name, TVURSettingsFile::ValueType::String, 0, QString()});
        }
        TVURSettingsFile::Value &value = key.values[at];
        if (type == QLatin1String("dword")) {
            if (!data.isDouble())
                return false;
            value.type = TVURSettingsFile::ValueType::DWord;
            // Fractions are dropped and the result wraps modulo 2^32: data -1 becomes 4294967295,
            // and 4294967296 becomes 0.
            value.number = quint32(qint64(data.toDouble()));
        } else if (type == QLatin1String("sz") || type == QLatin1String("expand_sz")) {
            if (!data.isString())
                return false;
            value.type = type == QLatin1String("sz") ? TVURSettingsFile::ValueType::String
                                                     : TVURSettingsFile::ValueType::ExpandString;
            value.text = data.toString();
        } else {
            return false;
        }
    }
    // Unlike values, duplicate subkey names are not merged: the whole load fails, and the file is
    // treated as damaged.
    QSet<QString> subkeyNames;
    for (const QJsonValue &item : object.value(QStringLiteral("keys")).toArray()) {
        if (!item.isObject())
            return false;
        auto subkey = std::make_unique<TVURSettingsFile::Key>();
        if (!KeyFromJson(item.toObject(), *subkey))
            return false;
        if (!InsertNew(subkeyNames, subkey->name.toCaseFolded()))
            return false;
        key.subkeys.push_back(std::move(subkey));
    }
    return true;
}

} // namespace

// Linear, case-insensitive search. The pointer stays valid until that subkey is removed, because
// each subkey lives in its own heap allocation.
TVURSettingsFile::Key *TVURSettingsFile::Key::Subkey(const QString &subkeyName) const
{
    for (const auto &subkey : subkeys) {
        if (subkey->name.compare(subkeyName, Qt::CaseInsensitive) == 0)
            return subkey.get();
    }
    return nullptr;
}

// Returns the existing subkey when one matches without regard to case, so the stored spelling of
// its name is kept rather than subkeyName's.
TVURSettingsFile::Key *TVURSettingsFile::Key::AddSubkey(const QString &subkeyName)
{
    if (Key *existing = Subkey(subkeyName))
        return existing;
    auto subkey = std::make_unique<Key>();
    subkey->name = subkeyName;
    subkeys.push_back(std::move(subkey));
    return subkeys.back().get();
}

bool TVURSettingsFile::Key::RemoveSubkey(const QString &subkeyName)
{
    for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
        if ((*it)->name.compare(subkeyName, Qt::CaseInsensitive) == 0) {
            subkeys.erase(it);
            return true;
        }
    }
    return false;
}

TVURSettingsFile::Value *TVURSettingsFile::Key::FindValue(const QString &valueName)
{
    for (Value &value : values) {
        if (value.name.compare(valueName, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

// Returns the value to fill in; a new one starts as an empty String value and is appended last.
// The reference may dangle after a later append to values.
TVURSettingsFile::Value &TVURSettingsFile::Key::SetValue(const QString &valueName)
{
    if (Value *existing = FindValue(valueName))
        return *existing;
    values.append(Value{valueName, ValueType::String, 0, QString()});
    return values.back();
}

bool TVURSettingsFile::Key::RemoveValue(const QString &valueName)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).name.compare(valueName, Qt::CaseInsensitive) == 0) {
            values.removeAt(i);
            return true;
        }
    }
    return false;
}

TVURSettingsFile::TVURSettingsFile(const QString &fileName)
    : m_fileName(fileName)
{
}

TVURSettingsFile::~TVURSettingsFile() = default;

// With Qt's usual locations this is settings.json in a quill-miz folder under the user's
// configuration folder (on Linux, normally ~/.config).
QString TVURSettingsFile::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quill-miz/settings.json");
}

// Resets the tree and the damaged flag first, so a missing file gives an empty, undamaged tree.
// Every failure leaves the tree empty and marks the file damaged, which makes the next Save move
// it aside.
void TVURSettingsFile::Load()
{
    m_root = Key();
    m_damaged = false;
    QFile file(m_fileName);
    if (!file.exists())
        return;
    // A pipe or a device would block the start, or never end.
    if (!QFileInfo(m_fileName).isFile()) {
        qWarning("settings: %s is not a regular file; skipped, using defaults", qPrintable(m_fileName));
        m_damaged = true;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("settings: cannot read %s; using defaults", qPrintable(m_fileName));
        m_damaged = true;
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject top = document.object();
    Key root;
    // Each test guards the next: KeyFromJson only runs once the text parsed and the top-level
    // object carries the right format tag and an object root.
    const bool valid = parseError.error == QJsonParseError::NoError && document.isObject()
                       && top.value(QStringLiteral("format")).toString() == kFormat
                       && top.value(QStringLiteral("root")).isObject()
                       && KeyFromJson(top.value(QStringLiteral("root")).toObject(), root);
    if (!valid) {
        qWarning("settings: %s is damaged; using defaults", qPrintable(m_fileName));
        m_damaged = true;
        return;
    }
    m_root = std::move(root);
}

// Creates the folder as a side effect, then requires it to be writable and the name to be absent
// or a regular file.
bool TVURSettingsFile::CanSave() const
{
    const QFileInfo info(m_fileName);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (!QFileInfo(folder).isWritable())
        return false;
    return !info.exists() || info.isFile();
}

// Returns false with the reason in errorText, when one is given. On success the file holds exactly
// the current tree, readable and writable by the owner only.
bool TVURSettingsFile::Save(QString *errorText)
{
    const QFileInfo info(m_fileName);
    if (!QDir().mkpath(info.absolutePath())) {
        if (errorText)
            *errorText = QStringLiteral("cannot create %1").arg(info.absolutePath());
        return false;
    }
    if (m_damaged && info.exists()) {
        // Keep what could not be read for the user instead of replacing it.
        QString aside = m_fileName + QStringLiteral(".damaged");
        // A second damaged file must not overwrite the first one kept aside, so a local timestamp
        // is added to the name, for example "settings.json.damaged-20240101-120000".
        if (QFileInfo::exists(aside))
            aside += QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        if (!QFile::rename(m_fileName, aside)) {
            if (errorText)
                *errorText = QStringLiteral("cannot keep the damaged %1 aside").arg(m_fileName);
            return false;
        }
        qWarning("settings: kept the damaged file as %s", qPrintable(aside));
    }
    // Cleared once the damaged file is gone, so a later Save replaces the new file in the normal
    // way.
    m_damaged = false;

    const QJsonObject top{{QStringLiteral("format"), kFormat},
                          {QStringLiteral("version"), kVersion},
                          {QStringLiteral("root"), KeyToJson(m_root)}};
    // QSaveFile writes to a temporary file and renames it over the old one only in commit, so a
    // failure leaves the earlier settings whole.
    QSaveFile file(m_fileName);
    // Recent file paths are nobody else's business.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(QJsonDocument(top).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
}

QStringList TVURSettingsFile::SplitPath(const QString &path)
{
    // Empty parts are dropped: "\\A\\\\B\\" gives A and B, and an empty path gives no parts,
    // meaning the root.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Returns the root for an empty path. With create false it returns null at the first missing key;
// with create true it adds each missing key along the way.
TVURSettingsFile::Key *TVURSettingsFile::Find(const QString &path, bool create)
{
    Key *key = &m_root;
    for (const QString &part : SplitPath(path)) {
        Key *next = key->Subkey(part);
        if (!next) {
            if (!create)
                return nullptr;
            next = key->AddSubkey(part);
        }
        key = next;
    }
    return key;
}

bool TVURSettingsFile::Remove(const QString &path)
{
    QStringList parts = SplitPath(path);
    if (parts.isEmpty())
        return false;
    // The root itself cannot be removed: an empty path returns false before any lookup.
    const QString last = parts.takeLast();
    Key *parent = Find(parts.join(QLatin1Char('\\')), false);
    return parent && parent->RemoveSubkey(last);
}
