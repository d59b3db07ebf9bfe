#pragma once

#include "models/order/order_post_dto.h"
#include "models/printer/printer_model.h"
#include "utils/date_time.h"

#include <QStringList>

#include <vector>

// A kitchen slip a printer did not print: the order as it was sent, so that the slip printed late
// shows the lines the kitchen was sent then, and when it was sent.
struct MissedSlip {
    OrderPostDto order;
    DateTime sentAt;
};

// What one network printer did not print while it did not answer: the orders named in its one
// message (slips and customer receipts), the slips themselves and whether a drawer stayed shut.
// Kept in the preferences, so that a restart neither forgets nor re-offers them.
struct MissedPrints {
    PrinterModel printer;
    QStringList orders;
    // Of those, the ones whose customer receipt it missed: staff print them from the card or history.
    QStringList receipts;
    std::vector<MissedSlip> slips;
    bool drawerMissed = false;
    // It answers again; the slips wait for staff's one press.
    bool back = false;
};

std::vector<MissedPrints> loadMissedPrints();
void storeMissedPrints(const std::vector<MissedPrints>& records);

// A kitchen slip asked for and not yet taken by every printer that cooks its lines: saved before it
// is sent, each printer dropped once it took the bytes (or its part became a missed slip). Whatever
// a restart finds here is offered as missed, never printed by itself.
struct DueSlip {
    std::int64_t key = 0;
    MissedSlip slip;
    std::vector<PrinterModel> printers;
};

std::vector<DueSlip> loadDueSlips();
void storeDueSlips(const std::vector<DueSlip>& slips);
