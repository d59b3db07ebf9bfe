#pragma once

#include <QString>

class OrderStoreBase;

// Inside a catch block of a failed pay or completion: what became of it, as the store tells (not
// saved, may have been saved, saved but its later step did not finish), in a message that lasts
// since it is about money, until its trouble is over (a press's trouble: any press of the order that
// goes through, or its end; else a later Pay or save of it); the failure goes on to the error reporter.
// `handOutButton`: the translated label of a press that also hands out.
void reportPayFailure(OrderStoreBase* store, const QString& handOutButton = {});
