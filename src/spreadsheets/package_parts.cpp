/*
 * Finds the parts of an .xlsx package that hold the data and reads the two lookup tables that
 * cells refer to by position. The package's relationships lead to the workbook, the workbook's
 * sheet list to one worksheet, and the workbook's own relationships to the shared strings and
 * styles. FindWorkbookParts therefore runs first, and the part names it stores are what the two
 * table readers take. Each reader hands ZipParts::Read a callback that sees the XML token by token
 * and remembers its place in local flags. FaultOfOutcome turns the result into a Failure, which is
 * empty on success.
 */
#include "spreadsheets/package_parts.h"

#include <QHash>
#include <QUrl>

namespace spreadsheets {

namespace {

using Step = ZipParts::Step;

struct Relationship {
  QString type;
  QString target;  // a part name, resolved
};

// Where the relationships of part are kept: xl/workbook.xml → xl/_rels/workbook.xml.rels.
QString RelationshipsPart(const QString &part) {
  // Without a folder lastIndexOf gives -1, so the left part is empty and workbook.xml leads to
  // _rels/workbook.xml.rels.
  const qsizetype slash = part.lastIndexOf(u'/');
  return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
         QStringLiteral(".rels");
}

// A relationship's target, relative to the folder of the part it belongs to, as a part name.
QString ResolveTarget(const QString &source, const QString &target) {
  // Targets are written as URIs, so an escape such as %20 has to be decoded before the name can
  // match a part.
  const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
  QString joined;
  if (decoded.startsWith(u'/')) {
    joined = decoded.mid(1);
  } else {
    joined = source.left(source.lastIndexOf(u'/') + 1) + decoded;
  }
  // Resolves the dots in the path: from xl/workbook.xml, the target ../xl/styles.xml joins to
  // xl/../xl/styles.xml and ends as xl/styles.xml. A ".." above the package root is dropped.
  QStringList kept;
  for (const QString &piece : joined.split(u'/', Qt::SkipEmptyParts)) {
    if (piece == QLatin1String(".")) continue;
    if (piece == QLatin1String("..")) {
      if (!kept.isEmpty()) kept.removeLast();
      continue;
    }
    kept.append(piece);
  }
  return kept.join(u'/');
}

// The relationship types of transitional and strict files differ in their start only.
bool TypeIs(const QString &type, QLatin1String last) {
  // The slash makes the whole last segment match, not just the end of a longer word.
  return type.endsWith(QLatin1Char('/') + last);
}

QString Attribute(const QXmlStreamReader &xml, QLatin1String name) {
  return xml.attributes().value(name).toString();
}

// The relationship id of a sheet entry: r:id, whatever the prefix is bound to.
QString RelationshipId(const QXmlStreamReader &xml) {
  for (const QXmlStreamAttribute &attribute : xml.attributes()) {
    // An attribute without a prefix has no namespace, so a plain id is not mistaken for the
    // relationship id.
    if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty()) {
      return attribute.value().toString();
    }
  }
  return QString();
}

// A missing attribute arrives as an empty text and counts as false.
bool IsTrue(const QString &value) {
  return value == QLatin1String("1") ||
         value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// An empty source stands for the package itself. External targets are left out because they name
// no part of the package.
Failure ReadRelationships(ZipParts &parts, const QString &source, qint64 limit,
                          QHash<QString, Relationship> *relationships) {
  const QString rels = source.isEmpty() ? QStringLiteral("_rels/.rels") : RelationshipsPart(source);
  const ZipParts::Outcome outcome = parts.Read(rels, [&](const QXmlStreamReader &xml) {
    if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
        Attribute(xml, QLatin1String("TargetMode")) != QLatin1String("External")) {
      relationships->insert(Attribute(xml, QLatin1String("Id")),
                            {Attribute(xml, QLatin1String("Type")),
                             ResolveTarget(source, Attribute(xml, QLatin1String("Target")))});
    }
    return Step::Continue;
  });
  if (outcome == ZipParts::Outcome::Missing) return std::nullopt;
  return FaultOfOutcome(outcome, parts, limit);
}

// Gives an empty text when no relationship has the type. QHash has no fixed order, so this relies
// on there being one of the type at most.
QString TargetOfType(const QHash<QString, Relationship> &relationships, QLatin1String type) {
  for (const Relationship &r : relationships) {
    if (TypeIs(r.type, type)) return r.target;
  }
  return QString();
}

struct SheetEntry {
  QString relationshipId;
  bool hidden = false;
};

}  // namespace

Failure FaultOfOutcome(ZipParts::Outcome outcome, const ZipParts &parts, qint64 unpackedLimit) {
  switch (outcome) {
    case ZipParts::Outcome::Read:
    // Read and Refused both yield no fault, so a caller that must tell them apart has to look at
    // the outcome itself.
    case ZipParts::Outcome::Refused:
      return std::nullopt;
    case ZipParts::Outcome::Missing:
      return Fault{ReadFault::Damaged, parts.Where()};
    case ZipParts::Outcome::Damaged:
      return Fault{ReadFault::Damaged, parts.Where()};
    case ZipParts::Outcome::Encrypted:
      return Fault{ReadFault::PasswordProtected, QString()};
    case ZipParts::Outcome::TooLarge:
      return Fault{ReadFault::UnpacksTooLarge, QString::number(unpackedLimit)};
  }
  return std::nullopt;
}

// found should arrive freshly made: dates1904 is written only when the workbook has a workbookPr
// element, and a sheet name already in it would be kept if no visible worksheet turned up.
Failure FindWorkbookParts(ZipParts &parts, qint64 unpackedLimit, WorkbookParts *found) {
  QHash<QString, Relationship> packageRelationships;
  if (Failure failed = ReadRelationships(parts, QString(), unpackedLimit, &packageRelationships)) {
    return failed;
  }
  QString workbook = TargetOfType(packageRelationships, QLatin1String("officeDocument"));
  // A package without its relationships, from a careless writer, still has its workbook
  // where every writer puts it.
  if (workbook.isEmpty() && parts.Has(QStringLiteral("xl/workbook.xml"))) {
    workbook = QStringLiteral("xl/workbook.xml");
  }
  // Asked before the check for the part's presence, so a binary workbook gets its own fault
  // instead of NotWorkbook.
  if (workbook.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive)) {
    return Fault{ReadFault::BinaryWorkbook, QString()};
  }
  if (workbook.isEmpty() || !parts.Has(workbook)) return Fault{ReadFault::NotWorkbook, QString()};

  QList<SheetEntry> sheets;
  bool inSheets = false;
  bool rootSeen = false;
  bool isWorkbook = false;
  const ZipParts::Outcome outcome = parts.Read(workbook, [&](const QXmlStreamReader &xml) {
    if (xml.isStartElement() && !rootSeen) {
      // A word processor's or a presentation's main part has its own root.
      rootSeen = true;
      isWorkbook = xml.name() == QLatin1String("workbook");
      return isWorkbook ? Step::Continue : Step::Enough;
    }
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("workbookPr")) {
        found->dates1904 = IsTrue(Attribute(xml, QLatin1String("date1904")));
      } else if (xml.name() == QLatin1String("sheets")) {
        inSheets = true;
      } else if (inSheets && xml.name() == QLatin1String("sheet")) {
        const QString state = Attribute(xml, QLatin1String("state"));
        // Any state other than visible counts as hidden, which covers both hidden and veryHidden.
        sheets.append({RelationshipId(xml), !state.isEmpty() && state != QLatin1String("visible")});
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("sheets")) {
      inSheets = false;
    }
    return Step::Continue;
  });
  // The outcome is checked before isWorkbook: a part that breaks off before its root leaves
  // isWorkbook false and would otherwise be reported as NotWorkbook instead of Damaged.
  if (Failure failed = FaultOfOutcome(outcome, parts, unpackedLimit)) return failed;
  if (!isWorkbook) return Fault{ReadFault::NotWorkbook, QString()};

  QHash<QString, Relationship> workbookRelationships;
  if (Failure failed = ReadRelationships(parts, workbook, unpackedLimit, &workbookRelationships)) {
    return failed;
  }
  // Chart sheets and dialog sheets hold no cells; the shop means the first sheet it sees.
  QString firstHidden;
  // Sheets are tried in the order the workbook lists them. With a hidden worksheet, a chart sheet
  // and then a visible worksheet, the third is taken; if no worksheet is visible, the first hidden
  // one is.
  for (const SheetEntry &sheet : sheets) {
    const auto r = workbookRelationships.constFind(sheet.relationshipId);
    if (r == workbookRelationships.constEnd() || !TypeIs(r->type, QLatin1String("worksheet"))) {
      continue;
    }
    if (!sheet.hidden) {
      found->sheet = r->target;
      break;
    }
    if (firstHidden.isEmpty()) firstHidden = r->target;
  }
  if (found->sheet.isEmpty()) found->sheet = firstHidden;
  if (found->sheet.isEmpty()) return Fault{ReadFault::NoWorksheet, QString()};
  if (!parts.Has(found->sheet)) return Fault{ReadFault::Damaged, found->sheet};
  // Either name stays empty when the workbook has no such relationship, so test it before reading.
  // Presence is not checked here; a named part that is absent comes back as Damaged from its
  // reader.
  found->sharedStrings = TargetOfType(workbookRelationships, QLatin1String("sharedStrings"));
  found->styles = TargetOfType(workbookRelationships, QLatin1String("styles"));
  return std::nullopt;
}

// Cells refer to a string by its position, so each si element must append exactly one entry, even
// an empty one. Rich text splits a string over several t elements, which are joined in current. On
// a failure the strings read so far remain in the list.
Failure ReadSharedStrings(ZipParts &parts, const QString &part, qint64 unpackedLimit,
                          QStringList *strings) {
  QString current;
  bool inText = false;
  int phonetic = 0;
  const ZipParts::Outcome outcome = parts.Read(part, [&](const QXmlStreamReader &xml) {
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("si")) {
        current.clear();
      } else if (xml.name() == QLatin1String("rPh")) {
        ++phonetic;
      } else if (xml.name() == QLatin1String("t")) {
        // Text inside rPh is a reading aid for the characters beside it, not part of the cell's
        // value, so it is left out.
        inText = phonetic == 0;
      }
    } else if (xml.isCharacters()) {
      // The reader may deliver one text in several pieces, hence the appending.
      if (inText) current += xml.text();
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String("t")) {
        inText = false;
      } else if (xml.name() == QLatin1String("rPh")) {
        --phonetic;
      } else if (xml.name() == QLatin1String("si")) {
        strings->append(UnescapedText(current));
      }
    }
    return Step::Continue;
  });
  return FaultOfOutcome(outcome, parts, unpackedLimit);
}

// Fills kinds in the order of the xf entries in cellXfs, the position a cell's style number refers
// to.
Failure ReadStyleKinds(ZipParts &parts, const QString &part, qint64 unpackedLimit,
                       QList<NumberKind> *kinds) {
  QHash<int, QString> codes;
  QList<int> formatIds;
  bool inFormats = false;
  bool inCellStyles = false;
  const ZipParts::Outcome outcome = parts.Read(part, [&](const QXmlStreamReader &xml) {
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("numFmts")) {
        inFormats = true;
      } else if (xml.name() == QLatin1String("cellXfs")) {
        inCellStyles = true;
      } else if (inFormats && xml.name() == QLatin1String("numFmt")) {
        codes.insert(Attribute(xml, QLatin1String("numFmtId")).toInt(),
                     Attribute(xml, QLatin1String("formatCode")));
      } else if (inCellStyles && xml.name() == QLatin1String("xf")) {
        formatIds.append(Attribute(xml, QLatin1String("numFmtId")).toInt());
      }
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String("numFmts")) inFormats = false;
      if (xml.name() == QLatin1String("cellXfs")) inCellStyles = false;
    }
    return Step::Continue;
  });
  if (Failure failed = FaultOfOutcome(outcome, parts, unpackedLimit)) return failed;
  // Resolved only after the whole part is read, so the formats may stand before or after the
  // styles, and a failed read adds nothing to kinds. A written code takes precedence over the
  // built-in meaning of its id; an xf without a usable id reads as 0 and becomes Number unless a
  // code is written for 0.
  for (int id : formatIds) {
    const auto code = codes.constFind(id);
    kinds->append(code != codes.constEnd() ? FormatCodeKind(*code) : BuiltInFormatKind(id));
  }
  return std::nullopt;
}

}  // namespace spreadsheets
