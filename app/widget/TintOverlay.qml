import QtQuick
import Qt5Compat.GraphicalEffects

// The one-colour paint of AssetImage, in a file of its own so that the effects load only once
// something tinted is shown.
ColorOverlay {
    objectName: "tintOverlay"
    required property Item image
    source: image
}
