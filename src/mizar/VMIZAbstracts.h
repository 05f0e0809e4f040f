#pragma once

#include "VMIZReferences.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// One exported item of the library as its abstract states it.
struct TVMIZLibraryItem
{
    // "XBOOLE_0:def 1"
    QString key;
    // The statement (and for a definition the line it defines with).
    QString text;
    // Its line in the abstract, 0-based.
    int line = 0;
};

// An article's abstract ($MIZFILES/abstr/<article>.abs): its title and the
// items marked by their library references ("theorem :: XBOOLE_1:1",
// ":: XBOOLE_0:def 1" inside a definition, "scheme :: XBOOLE_0:sch 1").
class TVMIZAbstract
{
public:
    static TVMIZAbstract Parse(const QString &text);

    // The first line's text ("Boolean Properties of Sets - Definitions").
    QString Title() const { return m_title; }
    const TVMIZLibraryItem *Item(const QString &key) const;
    int ItemCount() const { return int(m_items.size()); }

private:
    QString m_title;
    QHash<QString, TVMIZLibraryItem> m_items;
};

// The abstracts of a folder, read when first asked for and kept.
class TVMIZAbstractIndex
{
public:
    explicit TVMIZAbstractIndex(const QString &folder);

    // Null when the article has no readable abstract.
    const TVMIZAbstract *Abstract(const QString &article);
    QString FileName(const QString &article) const;
    // The item a library reference names; null for labels and articles.
    const TVMIZLibraryItem *Item(const TVMIZReference &reference);
    // An abstract file's text; none when it is not a regular file of an
    // abstract's size (a pipe would never end) or cannot be read.
    static std::optional<QString> ReadText(const QString &fileName);

private:
    QString m_folder;
    QHash<QString, std::shared_ptr<TVMIZAbstract>> m_read;
};
