pragma Singleton
import QtQuick
import Quorvel

// Opens the recipe dialog of one product.
QtObject {
    // Loaded on first use, so that starting the application does not wait for it.
    property Component dialogComponent: null

    // Resolves when the dialog has closed; the caller gives the name in the current language.
    function showIngredientsDialog(context, productName, productId) {
        const parentItem = UiHost.contentItemOf(context || null);
        return new Promise(resolve => {
            if (!dialogComponent)
            dialogComponent = Qt.createComponent(Qt.resolvedUrl("IngredientsDialog.qml"));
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
