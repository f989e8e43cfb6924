#include "charts/bar_chart_panel.h"

namespace charts {

BarChartPanel::BarChartPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

}  // namespace charts
