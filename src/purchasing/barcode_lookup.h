#pragma once

#include <QString>

#include "store/database.h"

// Looking a goods up for the purchase form: its stock record gives name and prices, else its
// catalogue record gives the name alone.
namespace purchasing {

struct FoundGoods {
  enum Source { NotFound, InStock, InCatalogue };
  Source source = NotFound;
  QString barcode;
  QString name;
  QString purchasePrice;   // 进价 (stock only)
  QString retailPrice;     // 售价 (stock only)
  QString wholesalePrice;  // 批发价 (stock only)
};

// The barcode typed into barcodeBox: the first stock record with that barcode, else the first
// catalogue record with it (a catalogue record without a name counts as not found).
FoundGoods BarcodeLookup(store::Database &db, const QString &barcode);

// A quick-search result picked: the first stock record with this barcode and name, else the
// first catalogue record with both.
FoundGoods LookUpPickedGoods(store::Database &db, const QString &barcode, const QString &name);

}  // namespace purchasing
