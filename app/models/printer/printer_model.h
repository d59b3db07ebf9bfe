#pragma once

#include "models/core/record.h"

#include <cstdint>
#include <string>
#include <vector>

// One kitchen station as assigned to a printer.
struct StationsPrinterModel {
    std::int64_t id = 0;
    std::string name;
    bool isActive = false;

    QV_RECORD(StationsPrinterModel)
    static auto fields() {
        return std::make_tuple(field("id", &StationsPrinterModel::id, Required),
                               field("name", &StationsPrinterModel::name, Required),
                               field("isActive", &StationsPrinterModel::isActive, Required));
    }
};

// A printer this device prints on: a network printer, or a spooler printer
// reached through the host ("USB" / "Windows printer" in the two texts).
//
// Not a value record: two records are the same printer when name, address and
// port are equal (isSameWith); flags and stations do not take part. Equality and
// hash follow that identity, so every lookup of known, connected or hidden
// printers agrees with it.
struct PrinterModel {
    std::string printerName;
    std::string ipAddressOrProductId;
    std::string portOrVendorId;
    bool isUsb = false;
    bool printCustomer = true;
    bool printKitchen = true;
    bool openDrawer = true;
    ImmList<StationsPrinterModel> stations;

    static constexpr const char* recordName = "PrinterModel";
    // Every key is always written, in this order.
    static auto fields() {
        return std::make_tuple(
            field("printerName", &PrinterModel::printerName, Required),
            field("ipAddressOrProductId", &PrinterModel::ipAddressOrProductId, Required),
            field("portOrVendorId", &PrinterModel::portOrVendorId, Required),
            field("isUsb", &PrinterModel::isUsb), field("printCustomer", &PrinterModel::printCustomer),
            field("printKitchen", &PrinterModel::printKitchen),
            field("openDrawer", &PrinterModel::openDrawer), field("stations", &PrinterModel::stations));
    }

    bool isSameWith(const PrinterModel& other) const {
        return ipAddressOrProductId == other.ipAddressOrProductId && portOrVendorId == other.portOrVendorId &&
               printerName == other.printerName;
    }
    friend bool operator==(const PrinterModel& a, const PrinterModel& b) { return a.isSameWith(b); }
};

template <> struct ValueTraits<PrinterModel> {
    static PrinterModel read(const Json& j) { return recordFromJson<PrinterModel>(j); }
    static Json write(const PrinterModel& v) { return recordToJson(v); }
    static bool equal(const PrinterModel& a, const PrinterModel& b) { return a.isSameWith(b); }
    static std::size_t hash(const PrinterModel& v);
    static void text(std::string& out, const PrinterModel& v) { recordText(out, v); }
};

template <> struct std::hash<PrinterModel> {
    std::size_t operator()(const PrinterModel& v) const { return ValueTraits<PrinterModel>::hash(v); }
};

// The stored form of a printer list: a JSON array of printer objects.
std::string printersToJsonText(const std::vector<PrinterModel>& printers);

// Reads a stored printer list. Not JSON, an element that is not an object or
// not a printer record: throws JsonReadError. A value that
// decodes to anything but an array: std::nullopt, which callers ignore.
std::optional<std::vector<PrinterModel>> printersFromJsonText(const std::string& text);

// Index of the first printer that is the same printer, or -1.
int indexOfSamePrinter(const std::vector<PrinterModel>& printers, const PrinterModel& printer);
