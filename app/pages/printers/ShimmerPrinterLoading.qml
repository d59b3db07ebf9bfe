import QtQuick
import Quorvel

// The placeholder of the printers section while the dashboard loads.
ShimmerLoading {
    lightPicture: "assets/icons/shimmer_printer.png"
    darkPicture: "assets/icons/printer_shimmer_dark.png"
    pictureWidth: 1200
    margin: 32
}
