/*
 * Checks the reading of scale label codes, the parsing of the shop's label flags, the worked
 * example text and the storing of the label settings against tables of expected results. A slot
 * ending in _data fills a table, and the slot of the same name runs once per row, fetching the
 * columns by name. ParseLabelFlags links the groups: its list of two-digit flags goes into
 * LabelSettings, which ReadScaleLabel takes along with the code and which the database tests write
 * and read back. Those tests open a fresh database on each run, so no row sees another row's
 * settings.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "fresh_database_helper.h"
#include "scale/label_example.h"
#include "scale/label_flags.h"
#include "scale/label_format.h"
#include "scale/scale_label.h"
#include "store/schema.h"
#include "store/shop_settings.h"

using namespace scale;

// Lets the enum be stored in a QVariant, which is how QTest::addColumn and QFETCH carry a column's
// value. It has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(scale::LabelFormat)

namespace {

// Builds settings that are switched on. Flags that do not parse become an empty list instead of a
// failure, so a mistyped flag text in a row shows up as a code that is no label.
LabelSettings Labels(LabelFormat format, const QString &flags) {
  return {true, format, ParseLabelFlags(flags).value_or(QStringList())};
}

// Stands for an amount or weight the label does not carry. Five digits cannot give -1, so
// value_or(None) tells a missing value from a zero one in a single comparison.
constexpr qint64 None = -1;

}  // namespace

class ScaleLabelTest : public QObject {
  Q_OBJECT
 private slots:
  void labelCodes_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<LabelFormat>("format");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("isLabel");
    QTest::addColumn<int>("plu");
    QTest::addColumn<qint64>("amountFen");
    QTest::addColumn<qint64>("grams");
    QTest::addColumn<QString>("error");  // a part of the message; empty when usable

    // Fills the first four columns and returns the row, so the caller streams the other five in
    // the order of the addColumn calls. QTest checks the type of each value at run time, which is
    // why amounts and weights are written with LL: a plain int would not match the qint64 columns.
    const auto row = [](const char *name, LabelFormat format, const QString &flags,
                        const QString &code) -> QTestData & {
      return QTest::newRow(name) << true << format << flags << code;
    };
    // Both 13-digit layouts are flag, PLU, value, check digit: 20 00123 01234 6 is PLU 123 with
    // 1234 fen. The 18-digit layout puts five digits of weight after the amount: 20 00123 01234
    // 01235 7 adds 1235 grams.
    const auto a13 = LabelFormat::Amount13;
    const auto w13 = LabelFormat::Weight13;
    const auto aw18 = LabelFormat::AmountAndWeight18;
    const QString all = QStringLiteral("20-29");

    // The amount layout.
    row("amount 13", a13, all, "2000123012346") << true << 123 << 1234LL << None << "";
    // Nines in all ten places of PLU and amount show that neither field loses a digit or runs into
    // its neighbour.
    row("amount 13 highest", a13, all, "2099999999998") << true << 99999 << 99999LL << None << "";
    // Weights 1 and 3 alternate over the first twelve digits: 10 + 3 × 8 = 34, so the check digit
    // is 6 and 7 is refused. The code still counts as a label, because its flag is the shop's; the
    // fault is reported instead of the code passing as ordinary goods.
    row("amount 13 wrong check", a13, all, "2000123012347") << true << 0 << None << None << "校验位";
    // 0 is the right check digit for the same code under flag 22 (10 + 3 × 10 = 40), so the flag
    // digits must take part in the sum.
    row("amount 13 check of another code", a13, all, "2000123012340") << true << 0 << None << None << "校验位";
    // The check digit is right here and in the zero amount row, so the error can come from the
    // empty field alone.
    row("amount 13 PLU 0", a13, all, "2000000012346") << true << 0 << None << None << "PLU是00000";
    row("amount 13 zero amount", a13, all, "2000123000008") << true << 0 << None << None << "金额是0.00元";
    row("amount 13 flag of the shop's", a13, "20,22,27", "2200123012340") << true << 123 << 1234LL << None << "";
    row("amount 13 flag 27 of 20,22,27", a13, "20,22,27", "2700123012345") << true << 123 << 1234LL << None << "";
    // A valid code whose flag the shop does not use gives neither a label nor an error, unlike a
    // damaged code under one of the shop's own flags.
    row("amount 13 flag not the shop's", a13, "20,21,27", "2200123012340") << false << 0 << None << None << "";
    row("amount 13 flag 02", a13, "02,04", "0200123012342") << true << 123 << 1234LL << None << "";
    row("ordinary EAN-13", a13, all, "6901234567892") << false << 0 << None << None << "";
    row("12 digits", a13, all, "200012301234") << false << 0 << None << None << "";
    row("14 digits", a13, all, "20001230123460") << false << 0 << None << None << "";
    row("18 digits on a 13 layout", a13, all, "200012301234012357") << false << 0 << None << None << "";
    row("letter inside", a13, all, "20001230123A6") << false << 0 << None << None << "";
    // Full-width digits are refused in a code, although the flag texts below accept them.
    row("full-width digits", a13, all, "２０００１２３０１２３４６") << false << 0 << None << None << "";
    row("empty", a13, all, "") << false << 0 << None << None << "";
    // Written without row, which always sets enabled to true. The code is the good one from the
    // first row, so the switch alone decides.
    QTest::newRow("labels off") << false << a13 << all << "2000123012346" << false << 0 << None
                                << None << "";

    // The weight layout.
    row("weight 13", w13, all, "2100123012350") << true << 123 << None << 1235LL << "";
    row("weight 13 highest", w13, all, "2199999999995") << true << 99999 << None << 99999LL << "";
    // With this layout the same five digits are grams, so the message speaks of the weight and not
    // of the amount.
    row("weight 13 zero weight", w13, all, "2100123000005") << true << 0 << None << None << "重量是0克";
    row("weight 13 wrong check", w13, all, "2100123012351") << true << 0 << None << None << "校验位";
    row("weight 13 flag not the shop's", w13, "20", "2100123012350") << false << 0 << None << None << "";

    // Amount and weight in 18 digits.
    row("18 digits", aw18, all, "200012301234012357") << true << 123 << 1234LL << 1235LL << "";
    row("18 digits highest", aw18, all, "209999999999999995") << true << 99999 << 99999LL << 99999LL << "";
    // Over seventeen digits the weights start with 3: 3 × 17 + 12 = 63, so the check digit is 7.
    row("18 digits wrong check", aw18, all, "200012301234012358") << true << 0 << None << None << "校验位";
    row("18 digits zero amount", aw18, all, "200012300000012355") << true << 0 << None << None << "金额是0.00元";
    row("18 digits zero weight", aw18, all, "200012301234000002") << true << 0 << None << None << "重量是0克";
    row("18 digits PLU 0", aw18, all, "200000001234012351") << true << 0 << None << None << "PLU是00000";
    // The check digit of all zeros is 0 and would pass; the code is no label because flag 00 is
    // not among 20-29.
    row("18 zeros", aw18, all, "000000000000000000") << false << 0 << None << None << "";
    row("13 digits on the 18 layout", aw18, all, "2000123012346") << false << 0 << None << None << "";
    row("18 digits flag not the shop's", aw18, "21-29", "200012301234012357") << false << 0 << None << None << "";
  }
  void labelCodes() {
    QFETCH(bool, enabled);
    QFETCH(LabelFormat, format);
    QFETCH(QString, flags);
    QFETCH(QString, code);
    QFETCH(bool, isLabel);
    QFETCH(int, plu);
    QFETCH(qint64, amountFen);
    QFETCH(qint64, grams);
    QFETCH(QString, error);
    LabelSettings settings = Labels(format, flags);
    settings.enabled = enabled;
    const LabelReading reading = ReadScaleLabel(code, settings);
    QCOMPARE(reading.isLabel, isLabel);
    // Rows with an error stop here, so their PLU, amount and weight columns are placeholders that
    // nothing compares. The message must also quote the whole code.
    if (!error.isEmpty()) {
      QVERIFY2(reading.error.startsWith(QStringLiteral("错误：")), qPrintable(reading.error));
      QVERIFY2(reading.error.contains(error), qPrintable(reading.error));
      QVERIFY2(reading.error.contains(code), qPrintable(reading.error));
      return;
    }
    QCOMPARE(reading.error, QString());
    // A code that is no label must leave the error empty; what its label fields hold is not
    // checked.
    if (!isLabel) return;
    QCOMPARE(reading.label.plu, plu);
    QCOMPARE(reading.label.amountFen.value_or(None), amountFen);
    QCOMPARE(reading.label.grams.value_or(None), grams);
  }

  void flagsTexts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");   // the one text form; empty when refused
    QTest::addColumn<QString>("error");  // a part of the message
    QTest::newRow("range") << "20-29" << "20-29" << "";
    QTest::newRow("list") << "20,21,27" << "20,21,27" << "";
    // The order typed and repeats do not survive: the text comes out sorted, with each flag once.
    QTest::newRow("unordered, twice") << "27,20,21,20" << "20,21,27" << "";
    QTest::newRow("mixed") << "20-23,27" << "20-23,27" << "";
    QTest::newRow("three in a row become a range") << "21,22,23" << "21-23" << "";
    QTest::newRow("two in a row stay a list") << "21,22" << "21,22" << "";
    QTest::newRow("blanks and 、") << " 20 - 25、28 " << "20-25,28" << "";
    // The digits, the hyphen and the comma are all full-width, and 02 moves ahead of the range
    // because the flags are sorted.
    QTest::newRow("full width") << "２０－２９，０２" << "02,20-29" << "";
    QTest::newRow("semicolon") << "20;21" << "20,21" << "";
    QTest::newRow("tilde") << "20~22" << "20-22" << "";
    QTest::newRow("02 and 04") << "02,04" << "02,04" << "";
    QTest::newRow("one flag") << "28" << "28" << "";
    QTest::newRow("empty") << "" << "" << "请填写";
    // A separator with nothing around it counts as nothing typed, not as a wrong flag.
    QTest::newRow("blank") << "  ，" << "" << "请填写";
    QTest::newRow("one digit") << "2" << "" << "“2”不对";
    QTest::newRow("three digits") << "200" << "" << "“200”不对";
    QTest::newRow("letters") << "2a" << "" << "“2a”不对";
    QTest::newRow("open range") << "20-" << "" << "“20-”不对";
    QTest::newRow("range backwards") << "29-20" << "" << "前大后小";
    QTest::newRow("an ordinary prefix") << "69" << "" << "标志位69是普通商品条码的开头";
    // The message names the first flag in the range that is refused, 30, since 25 to 29 are
    // allowed.
    QTest::newRow("range into ordinary prefixes") << "25-31" << "" << "标志位30是普通商品条码的开头";
    QTest::newRow("00") << "00" << "" << "标志位00是普通商品条码的开头";
    QTest::newRow("SQL-looking") << "20'; DROP TABLE x" << "" << "不对";
  }
  void flagsTexts() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QString message;
    const std::optional<QStringList> flags = ParseLabelFlags(typed, &message);
    if (!error.isEmpty()) {
      QVERIFY(!flags);
      QVERIFY2(message.startsWith(QStringLiteral("错误：")) && message.contains(error),
               qPrintable(message));
      return;
    }
    QVERIFY2(flags, qPrintable(message));
    QCOMPARE(LabelFlagsText(*flags), text);
    // The text form reads back as the same flags.
    QCOMPARE(ParseLabelFlags(text), flags);
  }

  void flagsOfARange() {
    QCOMPARE(ParseLabelFlags("20-23,27").value_or(QStringList()),
             QStringList({"20", "21", "22", "23", "27"}));
    QCOMPARE(DefaultLabelFlags(), ParseLabelFlags("20-29").value_or(QStringList()));
  }

  // The page's example is a label this program reads as the example says.
  void workedExampleReadsAsItSays_data() {
    QTest::addColumn<LabelFormat>("format");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount 13")
        << LabelFormat::Amount13 << "20" << "2000123012346"
        << "例：2000123012346（校验位 6）\n标志 20，PLU 00123，金额 12.34 元";
    QTest::newRow("weight 13")
        << LabelFormat::Weight13 << "21" << "2100123012350"
        << "例：2100123012350（校验位 0）\n标志 21，PLU 00123，重量 1.235 kg";
    QTest::newRow("18 digits")
        << LabelFormat::AmountAndWeight18 << "20" << "200012301234012357"
        << "例：200012301234012357（校验位 7）\n标志 20，PLU 00123，金额 12.34 元，重量 1.235 kg";
    QTest::newRow("flag 02") << LabelFormat::Amount13 << "02" << "0200123012342"
                             << "例：0200123012342（校验位 2）\n标志 02，PLU 00123，金额 12.34 元";
    // Without a flag the example falls back to 20, so the page has something to show before the
    // shop has typed any.
    QTest::newRow("no flag yet") << LabelFormat::Amount13 << "" << "2000123012346"
                                 << "例：2000123012346（校验位 6）\n标志 20，PLU 00123，金额 12.34 元";
  }
  void workedExampleReadsAsItSays() {
    QFETCH(LabelFormat, format);
    QFETCH(QString, flag);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(LabelExampleCode(format, flag), code);
    QCOMPARE(LabelExampleText(format, flag), text);
    // The flag is cut from the code and not taken from the row, because the last row's flag is
    // empty and would match no code.
    const LabelReading reading = ReadScaleLabel(code, {true, format, {code.left(2)}});
    QVERIFY(reading.isLabel);
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.label.plu, 123);
    // The amount is missing in the weight layout alone and the weight in the amount layout alone;
    // 1234 fen is the 12.34 元 of the text and 1235 grams its 1.235 kg.
    QCOMPARE(reading.label.amountFen.has_value(), format != LabelFormat::Weight13);
    QCOMPARE(reading.label.grams.has_value(), format != LabelFormat::Amount13);
    if (reading.label.amountFen) QCOMPARE(*reading.label.amountFen, 1234);
    if (reading.label.grams) QCOMPARE(*reading.label.grams, 1235);
  }

  // Stored at one till, read at another; a shop that never chose reads labels off with the
  // usual flags.
  void settingsRoundTrip_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<LabelFormat>("format");
    QTest::addColumn<QString>("flags");
    QTest::newRow("amount 13") << true << LabelFormat::Amount13 << "20-29";
    QTest::newRow("weight 13") << true << LabelFormat::Weight13 << "21,22,27";
    QTest::newRow("18 digits") << true << LabelFormat::AmountAndWeight18 << "02,20-23";
    QTest::newRow("off") << false << LabelFormat::Amount13 << "28";
  }
  void settingsRoundTrip() {
    QFETCH(bool, enabled);
    QFETCH(LabelFormat, format);
    QFETCH(QString, flags);
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<store::Database> db = OpenFreshDatabase(dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    const LabelSettings never = ReadLabelSettings(*db);
    QVERIFY(!never.enabled);
    QCOMPARE(never.flags, DefaultLabelFlags());

    // Saved first with another flag, so that the next write has to replace stored values and not
    // just add them.
    WriteLabelSettings(*db, Labels(format, "25"));
    // value() throws if a row's flags do not parse, where Labels would quietly store an empty
    // list.
    WriteLabelSettings(*db, {enabled, format, ParseLabelFlags(flags).value()});
    // A second connection to the same database reads what was really stored, not anything the
    // first connection may hold in memory.
    std::unique_ptr<store::Database> otherTill = store::Database::OpenLocation(db->Path(), &error);
    QVERIFY2(otherTill, qPrintable(error));
    const LabelSettings read = ReadLabelSettings(*otherTill);
    QCOMPARE(read.enabled, enabled);
    // With labels off the format is not compared, so it need not survive the round trip.
    if (enabled) QCOMPARE(read.format, format);
    QCOMPARE(LabelFlagsText(read.flags), flags);
    // One record per item, however often saved.
    QCOMPARE(db->RecordCount(store::ShopSettingsTable), 2);
  }

  // Flags that no longer read (typed into the table by hand) make no code a label, rather
  // than ordinary goods labels.
  void unreadableStoredFlagsReadNoLabel() {
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<store::Database> db = OpenFreshDatabase(dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    WriteLabelSettings(*db, Labels(LabelFormat::Amount13, "20-29"));
    // Written straight to the item, past WriteLabelSettings. 69 has the form of a flag but
    // ParseLabelFlags refuses it; the flags then read as an empty list and not as the usual 20-29,
    // under which the code below would be a label.
    store::WriteShopSetting(*db, "计重/标签标志位", "69");
    const LabelSettings read = ReadLabelSettings(*db);
    QVERIFY(read.enabled);
    QVERIFY(read.flags.isEmpty());
    QVERIFY(!ReadScaleLabel("2000123012346", read).isLabel);
    // An unknown format switches labels off altogether, while unreadable flags leave them on with
    // nothing to match.
    store::WriteShopSetting(*db, "计重/标签格式", "另一种格式");
    QVERIFY(!ReadLabelSettings(*db).enabled);
  }

  // Both items are written in one transaction: inside the caller's, they go with it.
  void settingsJoinTheCallersTransaction() {
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<store::Database> db = OpenFreshDatabase(dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    const QString failure = store::RunInTransaction(*db, [&] {
      WriteLabelSettings(*db, Labels(LabelFormat::Weight13, "21"));
      // The exception undoes the transaction, and RunInTransaction returns its text instead of
      // letting it out.
      throw store::DbError(QStringLiteral("stopped"));
    });
    QCOMPARE(failure, QStringLiteral("stopped"));
    QVERIFY(!ReadLabelSettings(*db).enabled);
    QCOMPARE(db->RecordCount(store::ShopSettingsTable), 0);
  }
};

// Needs no display, since nothing here uses widgets. The moc include after it is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(ScaleLabelTest)
#include "tst_scale_label.moc"
