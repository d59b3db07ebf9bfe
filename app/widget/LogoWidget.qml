import QtQuick
import Quorvel

// The product logo in the colours of the theme in force, at its natural size.
Image {
    source: Theme.isDarkMode ? "qrc:/assets/icons/app_dark_logo.png" : "qrc:/assets/icons/app_light_logo.png"
}
