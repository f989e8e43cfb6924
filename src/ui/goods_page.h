#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 3: the goods form left, the catalogue right. Input k of the form belongs to
// the k-th catalogue column.
struct GoodsPage {
  QWidget *page = nullptr;
  QWidget *图片框19 = nullptr;
  QLabel *标签27 = nullptr;     // "新增商品信息" / "补全商品信息"
  QComboBox *组合框1 = nullptr;  // 1 商品类别
  QLineEdit *a编辑框1 = nullptr;  // 2 品牌商标
  QLineEdit *a编辑框2 = nullptr;  // 3 商品条码
  QLineEdit *a编辑框3 = nullptr;  // 4 商品名称
  QComboBox *组合框2 = nullptr;  // 5 单位
  QComboBox *组合框3 = nullptr;  // 6 规格型号
  QLineEdit *a编辑框4 = nullptr;  // 7 生产厂家
  QLineEdit *a编辑框5 = nullptr;  // 8 产地
  QLineEdit *a编辑框6 = nullptr;  // 9 保质期
  QLineEdit *a编辑框7 = nullptr;  // 10 注意事项
  QComboBox *组合框4 = nullptr;  // 11 重要指标 ("主要参数")
  QLineEdit *a编辑框8 = nullptr;  // 12 指标
  QLineEdit *a编辑框9 = nullptr;  // 13 成分
  QLineEdit *a编辑框10 = nullptr;  // 14 厂家电话
  QPushButton *添加商品确定 = nullptr;
  QPushButton *添加商品取消 = nullptr;
  ListView *超级列表框7 = nullptr;
};

void BuildGoodsPage(QWidget *page, GoodsPage &p);

}  // namespace ui
