import QtQuick
import QtTest
import Quorvel

Item {
    id: window
    width: 800
    height: 600

    Component {
        id: bannerComponent
        ConnectivityBanner { y: 68 }
    }

    TestCase {
        // No message is left from another test.
        function init() {
            Toast.clearAll();
        }
        name: "ConnectivityBanner"
        when: windowShown

        // The banner is part of the first screen: hidden, it must not lay out its text nor load
        // the effects that tint its icon; offline, the icon takes the label's colour.
        function test_icon_is_tinted_only_while_offline() {
            const banner = createTemporaryObject(bannerComponent, window, { shown: false, offline: false });
            const body = banner.body;
            compare(findChild(body, "connectivityBannerText"), null);
            compare(findChild(body, "tintOverlay"), null);

            banner.offline = true;
            banner.shown = true;
            tryVerify(() => findChild(body, "tintOverlay") !== null, 2000);
            compare(findChild(body, "connectivityBannerText").text, qsTr("errors.noConnection"));
            verify(body.width > findChild(body, "connectivityBannerText").width, "the body holds its text");
            tryVerify(() => Qt.colorEqual(findChild(body, "tintOverlay").color, Theme.textOn(body.color)), 2000);

            banner.offline = false;
            tryVerify(() => findChild(body, "tintOverlay") === null, 2000);
        }
    }
}
