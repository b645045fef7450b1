// The numbered entries of a file section (m1, m2, ... or i1, i2, ...), each
// the first child element of its name, found from one pass over the children:
// looking every one up among up to 32767 siblings would take minutes.
#pragma once

#include <QDomElement>
#include <QHash>
#include <QString>

namespace lanyu {

class ChildElements {
public:
    explicit ChildElements(const QDomElement& parent) {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (!first_.contains(e.tagName())) first_.insert(e.tagName(), e);
    }
    // The first child of that name; a null element when there is none.
    QDomElement operator()(const QString& name) const { return first_.value(name); }

private:
    QHash<QString, QDomElement> first_;
};

}  // namespace lanyu
