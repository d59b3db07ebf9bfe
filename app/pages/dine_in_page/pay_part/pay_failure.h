#pragma once

#include <QString>

class OrderStoreBase;

// Inside a catch block of a failed pay or completion: what became of it, as the store tells (not
// saved, may have been saved, saved but its later step did not finish), in a message that lasts
// since it is about money, until a later Pay or save of the order goes through; the failure goes
// on to the error reporter. `handOutButton`: the translated label of a press that also hands out.
void reportPayFailure(OrderStoreBase* store, const QString& handOutButton = {});
