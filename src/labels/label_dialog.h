#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QList>

#include "labels/label_content.h"
#include "labels/label_goods.h"
#include "labels/label_layout.h"
#include "labels/label_settings.h"
#include "labels/label_template.h"
#include "operators/session.h"
#include "store/shop.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace labels {

class LabelPreviewView;

// Which goods the list offers.
enum class LabelSource { Category, Search, ChangedSinceLastPrint, Purchase };

// "打印价签": the goods chosen by category, by a search, by "price changed since the last
// print" or from a stored purchase of the year, each ticked or not; the template; the output
// (a system printer, a PDF file, or a TSPL label printer); a preview of the pages. Printing
// needs the right to change goods, lays out every label first, prints, and then records
// what was printed at which price. Failures are said in the window and on the status bar,
// beginning "错误："; nothing is recorded then.
class LabelDialog : public QDialog {
  Q_OBJECT
 public:
  LabelDialog(store::Shop &shop, const operators::Session &session, QLabel *statusBar,
              QWidget *parent = nullptr);
  ~LabelDialog() override;

  // Shows the goods of source; a search starts from searchText (a barcode picked elsewhere).
  void ShowSource(LabelSource source, const QString &searchText = QString());
  // "打印": the ticked goods on the chosen output.
  void Print();
  // Whether labels are still on their way to the label printer, and waiting for them.
  bool Sending() const { return m_watcher != nullptr; }
  void WaitForSending();
  // The label printer's wait for each step, in milliseconds.
  void SetPrinterTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

 signals:
  // A print ended: the empty text, or the "错误：…" said.
  void PrintFinished(const QString &failure);

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  void FillSourceChoices();
  void ShowSourceControls();
  void FillGoods();
  void AddGoodsRows(const QList<LabelGoods> &goods);
  void CheckAll(bool checked);
  QList<LabelGoods> CheckedGoods() const;
  const LabelTemplate &ChosenTemplate() const;
  LabelOutput ChosenOutput() const;
  int ChosenDotsPerMm() const;
  void SaveSettings();
  void ShowPreview();
  void SchedulePreview();
  void TurnPage(int step);
  void Say(const QString &text);
  void PrintOnSystemPrinter(const QList<LabelGoods> &goods, const QList<LabelLayout> &layouts);
  void SavePdf(const QList<LabelGoods> &goods, const QList<LabelLayout> &layouts);
  void SendToLabelPrinter(const QList<LabelGoods> &goods, const QList<LabelLayout> &layouts);
  // After the labels came out: records them, says notice, shows the new last prices.
  void Printed(const QList<LabelGoods> &goods, const QString &notice);

  store::Shop &m_shop;
  const operators::Session &m_session;
  QLabel *m_statusBar;
  QComboBox *m_sourceBox;
  QComboBox *m_categoryBox;
  QLineEdit *m_searchBox;
  QPushButton *m_searchButton;
  QComboBox *m_purchaseBox;
  QTreeWidget *m_goodsList;
  QPushButton *m_checkAllButton;
  QPushButton *m_checkNoneButton;
  QLabel *m_countLabel;
  QComboBox *m_templateBox;
  QComboBox *m_outputBox;
  QLineEdit *m_printerAddressBox;
  QComboBox *m_resolutionBox;
  QLabel *m_messageLabel;
  QPushButton *m_printButton;
  QPushButton *m_closeButton;
  LabelPreviewView *m_preview;
  QPushButton *m_previousPageButton;
  QPushButton *m_nextPageButton;
  QLabel *m_pageLabel;

  QList<LabelGoods> m_goods;  // the listed goods, row by row
  MemberPriceRule m_memberPrice;
  int m_page = 0;
  QString m_previewProblem;  // the preview's "错误：…" about a label that does not fit
  bool m_previewPending = false;
  bool m_filling = false;
  int m_timeoutMs = 3000;
  QFutureWatcher<QString> *m_watcher = nullptr;
};

}  // namespace labels
