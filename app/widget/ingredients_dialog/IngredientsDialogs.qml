pragma Singleton
import QtQuick
import Quorvel

// Opens the recipe dialog of one product.
QtObject {
    readonly property Component dialogComponent: Qt.createComponent(Qt.resolvedUrl("IngredientsDialog.qml"))

    // Resolves when the dialog has closed; the caller gives the name in the current language.
    function showIngredientsDialog(context, productName, productId) {
        const parentItem = UiHost.contentItemOf(context || null);
        return new Promise(resolve => {
            const dialog = dialogComponent.createObject(parentItem, {
                productName: productName,
                productId: productId
            });
            dialog.closed.connect(() => {
                dialog.destroy();
                resolve();
            });
            dialog.open();
        });
    }
}
