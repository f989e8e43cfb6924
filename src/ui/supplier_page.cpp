/*
 * Builds the supplier page, an entry form on the left and the supplier list on the right. The
 * form's captions and inputs come from one loop over parallel arrays, so a field's place in the
 * arrays decides its row and the number in its object name.
 */
#include "ui/supplier_page.h"

#include "ui/controls.h"

namespace ui {

void BuildSupplierPage(QWidget *page, SupplierPage &p) {
  p.page = page;
  p.supplierForm = MakeBox(page, QStringLiteral("图片框17"), 8, 32, 272, 492);
  p.formTitleLabel = MakeLabel(p.supplierForm, QStringLiteral("标签26"),
                               QStringLiteral("新增供货商信息"), 8, 6, 256, 24);
  const QString captions[] = {QStringLiteral("*名称"),     QStringLiteral("*地址"),
                              QStringLiteral("法人代表"),  QStringLiteral("营业执照"),
                              QStringLiteral("食品流通证"), QStringLiteral("电话"),
                              QStringLiteral("主业务")};
  // Addresses of the page's pointers, so the loop can store each new box in p. There are six
  // entries for seven captions, because the last input has another type.
  QLineEdit **lines[] = {
      &p.nameBox,        &p.addressBox,  &p.legalRepresentativeBox, &p.businessLicenceBox,
      &p.foodLicenceBox, &p.telephoneBox};
  for (int i = 0; i < 7; ++i) {
    // Rows are 36 apart: the first is at 40, the seventh at 40 + 6 * 36 = 256.
    const int top = 40 + i * 36;
    MakeLabel(p.supplierForm, QStringLiteral("供货商标签%1").arg(i + 1), captions[i], 8, top, 76,
              24);
    const QString name = QStringLiteral("添加供货商编辑框%1").arg(i + 1);
    if (i < 6) {
      *lines[i] = Make<QLineEdit>(p.supplierForm, name, 86, top, 176, 24);
    } else {
      // The seventh field takes several lines. It ends at 256 + 144 = 400, which leaves 16 pixels
      // above the buttons at 416.
      p.mainBusinessBox = Make<QPlainTextEdit>(p.supplierForm, name, 86, top, 176, 144);
    }
  }
  p.confirmButton = MakeButton<QPushButton>(p.supplierForm, QStringLiteral("申请按钮8"),
                                            QStringLiteral("确  定"), 48, 416, 94, 30);
  p.cancelButton = MakeButton<QPushButton>(p.supplierForm, QStringLiteral("申请按钮5"),
                                           QStringLiteral("取  消"), 152, 416, 94, 30);
  p.supplierList = Make<ListView>(page, QStringLiteral("超表5"), 279, 32, 529, 492);
  p.supplierList->SetColumns({{QStringLiteral("名称"), 120},
                              {QStringLiteral("地址"), 140},
                              {QStringLiteral("法人代表"), 70},
                              {QStringLiteral("营业执照号"), 100},
                              {QStringLiteral("食品流通许可证"), 110},
                              {QStringLiteral("电话"), 90},
                              {QStringLiteral("主业务"), 160}});
}

}  // namespace ui
