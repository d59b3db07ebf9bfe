#pragma once

#include <QByteArray>

// Fixed ESC/POS commands for 80 mm receipt printers.
namespace escpos {

// ESC @: resets the printer to its power-on state.
inline QByteArray initialize() {
    return QByteArray("\x1B\x40", 2);
}

// ESC d n: prints the buffer and feeds n lines.
inline QByteArray feed(int lines) {
    QByteArray out("\x1B\x64", 2);
    out.append(static_cast<char>(lines));
    return out;
}

// Five line feeds bring the last line past the cutter; GS V 48 cuts fully.
inline QByteArray cut() {
    return QByteArray("\n\n\n\n\n\x1D\x56\x30", 8);
}

// ESC p 48 51 48: pulse on drawer pin 2, 102 ms on, 96 ms off.
inline QByteArray drawerPulse() {
    return QByteArray("\x1B\x70\x30\x33\x30", 5);
}

} // namespace escpos
