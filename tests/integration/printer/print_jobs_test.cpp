/*
 * Checks how PrinterState turns orders, drawer requests and reports into connections to printers,
 * and what the staff are told when one fails. A test connects fake printers, queues work with
 * printCheck or openDrawer, drains the queue and then inspects connections, notices and hand-offs.
 * Work runs printer by printer; a printer that cannot be reached leaves the connected set but
 * stays stored and is tried again. Without a connected printer an order goes to the companion
 * application instead, unless a printer is merely away. Settings, branch configuration and
 * recorded hand-offs belong to the fixture, so tests that loop over cases set or clear them each
 * time round.
 */
#include "printer_test_support.h"

#include "utils/escpos/escpos_commands.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

class PrintJobsTest : public PrinterFixture {};

// Each receipt takes its own connection, so the connection index gives the print order. The
// fixture's layouts differ in their number of bands, which tells receipts apart: 1 for the
// kitchen, 2 for the customer, and 3 for the final report further down.
TEST_F(PrintJobsTest, PrinterByPrinterKitchenBeforeCustomer) {
    FakePrinter a("127.0.0.50");
    FakePrinter b("127.0.0.51");
    PrinterState state(services());
    connectAll(state, {lan("A", "127.0.0.50", a.port()), lan("B", "127.0.0.51", b.port())});

    state.printCheck(order({line(std::nullopt, true)}), true, false, true);
    drain(state);

    for (const FakePrinter* p : {&a, &b}) {
        ASSERT_EQ(p->connections().size(), 2u);
        EXPECT_EQ(bands(p->connections()[0].bytes), 1) << "kitchen first";
        EXPECT_EQ(bands(p->connections()[1].bytes), 2) << "then customer";
        const QByteArray& bytes = p->connections()[1].bytes;
        EXPECT_TRUE(bytes.startsWith(escpos::initialize() + QByteArray("\x1B\x61\x31", 3)));
        EXPECT_TRUE(bytes.endsWith(escpos::feed(2) + escpos::cut()));
    }
    // One event loop serves both fake printers, so A's close and B's accept, seen in the same
    // poll, can be noted in either order; a B started before A was done would open a whole
    // close delay (100 ms) early.
    EXPECT_LE(a.connections()[1].closedAt, b.connections()[0].openedAt + 20) << "A is done before B starts";
    EXPECT_EQ(transactionRequests, 0);
}

// A printer gets a kitchen receipt if a line that counts belongs to one of its active stations or
// has no station. Changed lines alone count when there are some; otherwise all lines do.
TEST_F(PrintJobsTest, KitchenReceiptsFollowTheStationsOfEachPrinter) {
    struct Case {
        const char* why;
        std::vector<OrderProductModel> lines;
        bool hasContent;
        bool grillPrinterPrints;
        bool barPrinterPrints;
    };
    // In the first case the line without a station is unchanged while two Grill lines are changed,
    // so it is ignored and Bar prints nothing. In the second that line is changed and brings Bar
    // in. In the third nothing is changed, so the Grill line counts after all, and only for the
    // Grill printer.
    const Case cases[] = {
        {"changed Grill lines only",
         {line(1, true), line(1, true), line(std::nullopt, false)},
         true,
         true,
         false},
        {"a changed line without a station goes everywhere",
         {line(1, true), line(std::nullopt, true)},
         true,
         true,
         true},
        {"no changed line: all lines count", {line(1, false)}, true, true, false},
        {"the layout found nothing to print", {line(1, true)}, false, false, false},
    };
    for (const auto& c : cases) {
        FakePrinter grill("127.0.0.52");
        FakePrinter bar("127.0.0.53");
        PrinterState state(services());
        auto g = lan("Grill printer", "127.0.0.52", grill.port());
        auto b = lan("Bar printer", "127.0.0.53", bar.port());
        connectAll(state, {g, b});
        // Bar printer: Grill off.
        b.stations = ImmList<StationsPrinterModel>{{1, "Grill", false}, {2, "Bar", true}};
        // Index 1 is the Bar printer's place in the saved list, given by the order of the
        // connectAll call above.
        state.repleacePrinterWith(1, b);
        kitchenHasContent = c.hasContent;
        kitchenStations.clear();

        state.printCheck(order(c.lines), false, false, true);
        drain(state);

        EXPECT_EQ(grill.connections().size(), c.grillPrinterPrints ? 1u : 0u) << c.why;
        EXPECT_EQ(bar.connections().size(), c.barPrinterPrints ? 1u : 0u) << c.why;
        if (c.barPrinterPrints) {
            // The layout is asked once per printer that prints, Grill before Bar, so Bar's
            // stations are the last entry.
            ASSERT_EQ(kitchenStations.size(), c.grillPrinterPrints ? 2u : 1u);
            EXPECT_EQ(kitchenStations.back(), (ImmList<StationsPrinterModel>{{2, "Bar", true}}))
                << "only the active stations reach the layout";
        }
    }
}

TEST_F(PrintJobsTest, ADeadPrinterInTheMiddleCostsOnlyItsOwnReceipt) {
    quint16 freePort = 0;
    {
        FakePrinter gone("127.0.0.55");
        freePort = gone.port();
    }
    SilentPrinter silent("127.0.0.56");
    // The two dead printers fail differently: the first port refuses at once, the second accepts
    // no conversation and runs into the time-out. Both have to end the same way for A and C.
    for (const auto& dead : {lan("Dead", "127.0.0.55", freePort), lan("Dead", "127.0.0.56", silent.port())}) {
        FakePrinter a("127.0.0.54");
        FakePrinter c("127.0.0.57");
        PrinterState state(services());
        QSignalSpy lost(&state, &PrinterState::printerAway);
        const auto pa = lan("A", "127.0.0.54", a.port());
        const auto pc = lan("C", "127.0.0.57", c.port());
        connectAll(state, {pa, dead, pc});

        state.printCheck(order({line(std::nullopt, true)}), true, false, true);
        drain(state);

        EXPECT_EQ(a.connections().size(), 2u) << dead.ipAddressOrProductId;
        EXPECT_EQ(c.connections().size(), 2u) << dead.ipAddressOrProductId;
        // Two receipts were due on the dead printer, yet there is one signal, and it names the
        // order once as id and daily number: 512 - 0.
        ASSERT_EQ(lost.count(), 1);
        EXPECT_EQ(lost.at(0).at(0).toString(), "Dead");
        EXPECT_EQ(lost.at(0).at(1).toStringList(), QStringList{"512 - 0"});
        ASSERT_EQ(state.connectedPrinters().size(), 2u);
        // The lost printer moves behind the two that answered, and its entry equals the saved
        // record at index 1 rather than the copy passed to connectAll.
        EXPECT_EQ(StorageUtils::getConnectedPrinter(),
                  QString::fromStdString(printersToJsonText({pa, pc, state.savedPrinters()[1]})))
            << "kept to be tried again";
    }
}

// A printer that takes the connection and drops it at once, before any receipt arrived.
class DroppingPrinter : public QObject {
public:
    explicit DroppingPrinter(const QString& address) {
        // One newConnection signal may stand for several waiting sockets, hence the inner loop.
        // The socket is closed only after the connect has succeeded, so the sender sees a printer
        // that answered and then lost the receipt, unlike a refused connect.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++accepted;
                socket->close();
                socket->deleteLater();
            }
        });
        // No port is given, so the system picks a free one, which port() then reports.
        m_server.listen(QHostAddress(address));
    }
    quint16 port() const { return m_server.serverPort(); }
    int accepted = 0;

private:
    QTcpServer m_server;
};

TEST_F(PrintJobsTest, ADroppedConnectionIsReportedAndTheQueueGoesOn) {
    DroppingPrinter dropping("127.0.0.58");
    FakePrinter b("127.0.0.59");
    auto s = services();
    std::vector<QString> toasts;
    // Both callbacks write to one list so that the order of slip and receipt notices can be
    // checked too.
    s.receiptNotDelivered = [&](const QString& name) { toasts.push_back(name); };
    s.kitchenSlipNotPrinted = [&](const QString& order, const QString& name) {
        toasts.push_back(order + " " + name);
    };
    PrinterState state(s);
    const auto pa = lan("Dropping", "127.0.0.58", dropping.port());
    const auto pb = lan("B", "127.0.0.59", b.port());
    connectAll(state, {pa, pb});

    state.printCheck(order({line(std::nullopt, true)}), true, false, true);
    // Drawer and kitchen are left out and default to off, so this job adds one customer receipt
    // per printer.
    state.printCheck(order({line(std::nullopt, true)}), true);
    drain(state);

    EXPECT_EQ(dropping.accepted, 3) << "kitchen and customer receipt, then the next job's receipt";
    EXPECT_EQ(toasts, (std::vector<QString>{"512 - 0 Dropping", "Dropping", "Dropping"}))
        << "every lost receipt is told, a slip with its order";
    ASSERT_EQ(b.connections().size(), 3u) << "the other printer and the next job are not held up";
    EXPECT_EQ(bands(b.connections()[2].bytes), 2);
    // Only a failed connect takes a printer out of the set. Losing the data after a successful
    // connect is reported but changes nothing here.
    EXPECT_EQ(state.connectedPrinters().size(), 2u) << "a printer that answered stays connected";
}

TEST_F(PrintJobsTest, DrawerPulseOnlyWithTheSettingAndOnlyWherePrintersHaveIt) {
    FakePrinter a("127.0.0.60");
    FakePrinter b("127.0.0.61");
    PrinterState state(services());
    const auto pa = lan("A", "127.0.0.60", a.port());
    auto pb = lan("B", "127.0.0.61", b.port());
    pb.openDrawer = false;
    connectAll(state, {});
    state.addPritner(pa);
    // This is a real connect and uses up connection 0 of A, which is why the pulse is looked for
    // at index 1 below.
    waitForTask(state.lanPrinterState()->connectLanPrinter(
        pa, [](bool) {}, false));
    connectAll(state, {pb});

    settings[PrinterSettingsType::DRAWER] = false;
    state.openDrawer();
    // The setting is read when openDrawer is called; with it off there is no job at all, so the
    // queue is idle without draining.
    EXPECT_TRUE(state.printQueue()->isIdle()) << "nothing queued";

    settings[PrinterSettingsType::DRAWER] = true;
    state.openDrawer();
    drain(state);
    ASSERT_EQ(a.connections().size(), 2u);
    EXPECT_EQ(a.connections()[1].bytes, escpos::initialize() + escpos::drawerPulse());
    EXPECT_TRUE(b.connections().empty());
}

// A drawer job that reaches no drawer although a connected printer has one tells the staff (a
// printer that did not answer, in its message as away); a printer whose saved record has no drawer
// is not pulsed and says nothing, whatever its connected copy says; without a connected printer
// the companion's hand-off stands in and the job says nothing.
TEST_F(PrintJobsTest, ADrawerThatDidNotOpenIsReportedWhenAPrinterShouldHaveOpenedIt) {
    FakePrinter a("127.0.0.62");
    // The address of Gone has no listener, although it borrows A's port number, so the connect
    // fails there.
    const struct {
        const char* why;
        std::vector<PrinterModel> connected;
        bool savedDrawer;
        int notices;
    } cases[] = {
        {"no printer connected", {}, true, 0},
        {"the printer answers", {lan("A", "127.0.0.62", a.port())}, true, 0},
        {"the printer has no drawer", {lan("A", "127.0.0.62", a.port())}, false, 0},
        // Away from then on: its one message says the drawer stayed shut.
        {"the printer does not answer", {lan("Gone", "127.0.0.63", a.port())}, true, 1},
    };
    auto s = services();
    int notices = 0;
    s.drawerNotOpened = [&] { ++notices; };
    // A missed drawer can be told in two ways, by drawerNotOpened or within the away message. Both
    // add to one counter, so an expected 1 also rules out telling it twice.
    s.printerAway = [&](const QString&, const QStringList&, bool drawerMissed) {
        notices += drawerMissed ? 1 : 0;
    };
    PrinterState state(s);
    connectAll(state, {});
    state.addPritner(lan("A", "127.0.0.62", a.port()));
    state.addPritner(lan("Gone", "127.0.0.63", a.port()));
    waitForTask(state.lanPrinterState()->connectLanPrinter(
        lan("A", "127.0.0.62", a.port()), [](bool) {}, false));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        notices = 0;
        // Index 0 is A's saved record. Its drawer flag is written anew in each case, so the false
        // of the third case does not carry over to the fourth.
        auto saved = state.savedPrinters()[0];
        saved.openDrawer = c.savedDrawer;
        state.repleacePrinterWith(0, saved);
        const auto before = a.connections().size();
        // The connected copy comes straight from lan() and does not follow savedDrawer, so in the
        // third case the two records disagree and the saved one has to win.
        state.setConnectedPrinters(c.connected);
        state.openDrawer();
        drain(state);
        EXPECT_EQ(notices, c.notices);
        if (!c.savedDrawer)
            EXPECT_EQ(a.connections().size(), before) << "no pulse where no drawer is saved";
    }
}

// What one printer was said to have missed, as the staff read it: its one message, kept up to date.
struct PrinterNotices {
    std::vector<QString> awayPrinters;
    // Replaced by each away message, not added to: a message carries the full list of orders
    // missed so far.
    QStringList orders;
    bool drawerMissed = false;
    std::vector<PrinterBackNotice> back;
    // Collects the notices that should not appear while a printer is merely away; the test expects
    // it to stay empty.
    std::vector<QString> other;

    // The callbacks hold a pointer to this object, so it has to stay in place and outlive each
    // PrinterState built from these services.
    void attach(PrinterServices& s) {
        s.printerAway = [this](const QString& printer, const QStringList& missed, bool drawer) {
            awayPrinters.push_back(printer);
            orders = missed;
            drawerMissed = drawer;
        };
        s.printerBack = [this](const PrinterBackNotice& notice) { back.push_back(notice); };
        s.receiptNotDelivered = [this](const QString& printer) { other.push_back("receipt on " + printer); };
        s.kitchenSlipNotPrinted = [this](const QString& order, const QString& printer) {
            other.push_back("slip " + order + " on " + printer);
        };
        s.drawerNotOpened = [this] { other.push_back(QStringLiteral("drawer")); };
        s.companionHandOffFailed = [this](const QString& order) { other.push_back("companion " + order); };
    }
};

// The kitchen's printer is up, stops answering, comes back by itself, and is away again across a
// restart of the terminal. While it is away, each press it should have printed for is named in its
// one message (no message per press, none about a companion nobody installed, nothing handed off as
// if printed); within one try interval after it answers it takes jobs again without staff, and the
// staff are told which orders to print again. A printer that stays up keeps printing its own.
TEST_F(PrintJobsTest, APrinterAwayIsTriedAgainAndItsOneMessageNamesWhatItMissed) {
    struct Press {
        const char* name;
        OrderPostDto order;
        bool customer, drawer, kitchen;
    };
    // Gives an order its own id and daily number, which form the name shown to staff: id 601 and
    // daily number 1 become "601 - 1".
    auto numbered = [](std::int64_t id, std::int64_t daily, std::vector<OrderProductModel> lines) {
        auto o = order(std::move(lines), id);
        o.dailyNumber = daily;
        return o;
    };
    // Each round through these presses makes three kitchen slips (Cook, the change slip, the
    // reprint) and two customer receipts (the cash sale, the reprint). Order 601 is pressed twice,
    // which checks that the message names it once.
    const Press presses[] = {
        {"Cook", numbered(601, 1, {line(std::nullopt, false)}), false, false, true},
        {"a change slip", numbered(601, 1, {line(std::nullopt, false), line(1, true)}), false, false, true},
        {"a cash sale", numbered(603, 3, {line(std::nullopt, false)}), true, true, false},
        {"a reprint", numbered(602, 2, {line(1, false)}), true, false, true},
    };
    struct Setup {
        const char* why;
        bool kitchenPrintsCustomer;
        bool barStaysUp;
    };
    for (const Setup setup :
         {Setup{"kitchen and customer printer", true, false}, Setup{"kitchen-only printer", false, false},
          Setup{"kitchen-only printer beside one that stays up", false, true}}) {
        SCOPED_TRACE(setup.why);
        // Storage outlives a PrinterState, so what the previous setup stored is removed before the
        // next one starts.
        StorageUtils::removePrinters();
        StorageUtils::removeConnectedPrinter();
        handOffs.clear();
        // With a companion that cannot start, an unwanted hand-off would show up as a notice as
        // well as in handOffs.
        companionStarts = false;
        // Held in an optional so that the printer can be destroyed to go away and built again to
        // come back. The port is remembered because PrinterState will look for it at the same
        // address and port.
        std::optional<FakePrinter> kitchenPrinter(std::in_place, "127.0.0.70");
        const quint16 kitchenPort = kitchenPrinter->port();
        FakePrinter bar("127.0.0.71");
        auto k = lan("Kitchen", "127.0.0.70", kitchenPort);
        k.printCustomer = setup.kitchenPrintsCustomer;
        auto b = lan("Bar", "127.0.0.71", bar.port());
        // Bar takes kitchen slips only. The cash sale and the drawer therefore have no other
        // printer to fall back on while Kitchen is away.
        b.printCustomer = false;
        b.openDrawer = false;
        PrinterNotices notices;
        auto s = services();
        notices.attach(s);
        auto state = std::make_unique<PrinterState>(s);
        connectAll(*state, setup.barStaysUp ? std::vector{k, b} : std::vector{k});
        state->saveConnectedPrinter();

        // What the kitchen printer prints (a probe brings no bytes).
        auto printed = [&] {
            // Counts connections that carried print data. A rebuilt printer starts again from zero
            // and an absent one gives zero, so only differences taken within one phase mean
            // anything.
            std::size_t n = 0;
            if (kitchenPrinter)
                for (const auto& c : kitchenPrinter->connections())
                    n += c.bytes.contains(QByteArray("\x1B\x2A\x21", 3)) ? 1 : 0;
            return n;
        };
        auto bringBack = [&] {
            kitchenPrinter.emplace("127.0.0.70", kitchenPort);
            ASSERT_TRUE(kitchenPrinter->listening());
            QElapsedTimer since;
            since.start();
            // With Bar up the connected set is not empty even while Kitchen is away, so in that
            // setup the second condition does the waiting.
            ASSERT_TRUE(waitUntil(
                [&] { return !state->connectedPrinters().empty() && !state->hasUnreachedPrinter(); }, 5000));
            // The wait allows 5000 ms but the limit is 700 ms, so a slow return fails here and a
            // missing one fails above.
            EXPECT_LT(since.elapsed(), 200 + 300 + 200) << "within one try interval and one connect";
        };

        // The phases build on each other and cannot be reordered: what is missed in "away" is
        // counted in "back" and again in the total after the loop.
        for (const char* phase : {"up", "away", "back", "away across a restart"}) {
            const std::string p = phase;
            if (p == "away") {
                kitchenPrinter.reset();
            } else if (p == "back") {
                // Emptied so that the return about to happen is the only notice in the list.
                notices.back.clear();
                bringBack();
                ASSERT_EQ(notices.back.size(), 1u);
                EXPECT_EQ(notices.back[0].printerName, "Kitchen");
                EXPECT_EQ(notices.back[0].slips, 3) << "Cook, the change slip, the reprint's slip";
                EXPECT_EQ(notices.back[0].receipts,
                          setup.kitchenPrintsCustomer ? QStringList({"603 - 3", "602 - 2"}) : QStringList())
                    << "the receipts to print from the card or history";
                // Coming back must not add the printer to the stored set a second time.
                ASSERT_EQ(StorageUtils::getConnectedPrinter().value_or(QString()).count("\"Kitchen\""), 1)
                    << StorageUtils::getConnectedPrinter().value_or(QString()).toStdString();
            } else if (p == "away across a restart") {
                kitchenPrinter.reset();
                // One Cook slip is missed before the restart. It has to survive the loss of the
                // old PrinterState, as the total at the end includes it.
                state->printCheck(presses[0].order, false, false, true);
                drain(*state);
                ASSERT_TRUE(StorageUtils::getConnectedPrinter().value_or(QString()).contains("Kitchen"))
                    << "a printer away stays in the stored set";
                // The old state is destroyed before the new one is built, so the two never work on
                // the same storage together. The services are reused, and their callbacks still
                // write to the same notices.
                state.reset();
                state = std::make_unique<PrinterState>(s);
                std::vector<std::pair<bool, QString>> tried;
                waitForTask(state->initState([&](bool ok, QString name) { tried.emplace_back(ok, name); }));
                // Searched for rather than compared as a whole list, because Bar is tried as well
                // in the setup that has it.
                EXPECT_NE(
                    std::find(tried.begin(), tried.end(), std::make_pair(false, QStringLiteral("Kitchen"))),
                    tried.end())
                    << "tried at start-up";
                ASSERT_TRUE(state->hasUnreachedPrinter());
            }
            const bool away = p != "up" && p != "back";
            // Only the printer names are cleared; the order list and drawer flag are those of the
            // latest message and stay until the next replaces them.
            notices.awayPrinters.clear();
            for (const auto& press : presses) {
                SCOPED_TRACE(p + ", " + press.name);
                notices.other.clear();
                handOffs.clear();
                const auto kitchenBefore = printed();
                const auto barBefore = bar.connections().size();
                // The pulse is asked for separately through openDrawer; the drawer flag passed to
                // printCheck is what a hand-off would carry.
                if (press.drawer)
                    state->openDrawer();
                state->printCheck(press.order, press.customer, press.drawer, press.kitchen);
                drain(*state);

                // A printer that takes no customer receipts has not missed the cash sale, so that
                // order must not be in its message.
                const bool forKitchen = press.kitchen || (press.customer && setup.kitchenPrintsCustomer);
                const QString orderName =
                    QStringLiteral("%1 - %2").arg(*press.order.id).arg(press.order.dailyNumber);
                // The streamed text is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(notices.other.empty()) << notices.other.front().toStdString();
                if (away) {
                    EXPECT_EQ(notices.orders.contains(orderName), forKitchen);
                    // removeDuplicates returns how many entries it dropped, so 0 means each order
                    // is named once.
                    EXPECT_EQ(notices.orders.removeDuplicates(), 0);
                    if (press.drawer)
                        EXPECT_TRUE(notices.drawerMissed);
                    EXPECT_TRUE(handOffs.empty())
                        << "nothing is handed to a companion while a printer is away";
                }
                // The reprint gives 1 + 1 = 2 on a kitchen and customer printer and 1 on a
                // kitchen-only one; the cash sale gives 1 and 0.
                const std::size_t kitchenReceipts =
                    (press.kitchen ? 1u : 0u) + (press.customer && setup.kitchenPrintsCustomer ? 1u : 0u);
                EXPECT_EQ(printed() - kitchenBefore, away ? 0u : kitchenReceipts);
                // Bar has to print its slips in all four phases, whether Kitchen answers or not.
                const std::size_t barReceipts = setup.barStaysUp && press.kitchen ? 1u : 0u;
                EXPECT_EQ(bar.connections().size() - barBefore, barReceipts);
            }
            for (const auto& printer : notices.awayPrinters)
                EXPECT_EQ(printer, "Kitchen") << "one message, the away printer's";
        }
        bringBack();
        // The total is 7: three slips from the first outage, one before the restart and three
        // after it. The earlier notice of three did not settle them, since staff had not printed
        // them again.
        EXPECT_EQ(notices.back.back().slips, 3 + 1 + 3)
            << "no press printed the slips of the first outage nor the one before the restart: they are "
               "still offered, with those since";
    }
}

// A hand-off the companion application cannot start for is said, naming the order; one with
// nothing to hand over says nothing.
TEST_F(PrintJobsTest, AHandOffThatCannotStartIsSaid) {
    auto s = services();
    std::vector<QString> said;
    s.companionHandOffFailed = [&](const QString& order) { said.push_back(order); };
    companionStarts = false;
    PrinterState state(s);
    auto o = order({line(1, true)});
    o.dailyNumber = 9;
    state.printCheck(o, true, false, true);
    // All three parts are off, so this call must not add a second notice.
    state.printCheck(o, false, false, false);
    drain(state);
    EXPECT_EQ(said, std::vector<QString>{QStringLiteral("512 - 9")});
}

// Staff delete the printer that went away while another stays saved: no later sale names it.
TEST_F(PrintJobsTest, ADeletedPrinterIsNotNamedAfter) {
    quint16 freePort = 0;
    {
        FakePrinter gone("127.0.0.72");
        freePort = gone.port();
    }
    auto s = services();
    std::vector<QString> said;
    int drawers = 0;
    s.printerAway = [&](const QString& printer, const QStringList&, bool) { said.push_back(printer); };
    s.drawerNotOpened = [&] { ++drawers; };
    PrinterState state(s);
    const auto away = lan("Away", "127.0.0.72", freePort);
    connectAll(state, {away});
    // Never connected; it only keeps the saved list from becoming empty when the other printer is
    // deleted.
    state.addPritner(lan("Spare", "127.0.0.73", freePort));

    state.printCheck(order({line(std::nullopt, true)}), true, true, true);
    drain(state);
    ASSERT_EQ(said, (std::vector<QString>{"Away"}));

    // As the printers page deletes it.
    auto rest = state.savedPrinters();
    // The printer that went away was saved first, so it is the one at the front.
    rest.erase(rest.begin());
    state.setSavedPrinters(std::move(rest));
    state.savePrinters();
    said.clear();
    drawers = 0;
    state.openDrawer();
    state.printCheck(order({line(std::nullopt, true)}), true, true, true);
    drain(state);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(drawers, 0);
    // Deleting the saved record also ends the attempts to reach the printer, not just the messages
    // about it.
    EXPECT_FALSE(state.hasUnreachedPrinter());
}

// The kitchen's printer is already away when the terminal starts: its slips are said, as after it
// went away while the terminal ran.
TEST_F(PrintJobsTest, APrinterAwaySinceTheStartIsSaidLikeOneThatWentAway) {
    quint16 freePort = 0;
    {
        FakePrinter gone("127.0.0.74");
        freePort = gone.port();
    }
    auto kitchen = lan("Kitchen", "127.0.0.74", freePort);
    StorageUtils::setPrinters(QString::fromStdString(printersToJsonText({kitchen})));
    StorageUtils::setConnectedPrinter(QString::fromStdString(printersToJsonText({kitchen})));
    auto s = services();
    std::vector<QString> said;
    s.printerAway = [&](const QString& printer, const QStringList& orders, bool) {
        said.push_back(orders.join(",") + " " + printer);
    };
    PrinterState state(s);
    std::vector<bool> reconnected;
    waitForTask(state.initState([&](bool connected, QString) { reconnected.push_back(connected); }));
    ASSERT_EQ(reconnected, std::vector<bool>{false});
    ASSERT_TRUE(state.connectedPrinters().empty());
    ASSERT_TRUE(state.hasUnreachedPrinter());

    state.printCheck(order({line(std::nullopt, true)}), false, false, true);
    drain(state);
    EXPECT_EQ(said, std::vector<QString>{QStringLiteral("512 - 0 Kitchen")});
    // A hand-off may or may not happen here, but it must not claim the kitchen slip that the away
    // message already names.
    for (const auto& handOff : handOffs)
        EXPECT_FALSE(handOff.printKitchen);
}

TEST_F(PrintJobsTest, WithoutAConnectedPrinterTheOrderGoesToTheCompanionApp) {
    struct Case {
        const char* why;
        bool customer, drawer, kitchen;
        std::optional<bool> cookFragment;
        bool drawerSetting;
        std::optional<HandOff> expected;
    };
    // The kitchen part needs both the request and the branch's printCookFragment, and the drawer
    // both the request and the setting. With the drawer setting off the hand-off still takes
    // place, with all three flags false. A flag that has no value stops the job instead of
    // counting as false.
    const Case cases[] = {
        {"all parts", true, true, true, true, true, HandOff{true, true, true, 512}},
        {"the branch prints no kitchen part", true, false, true, false, true,
         HandOff{false, true, false, 512}},
        {"drawer setting off", false, true, false, true, false, HandOff{false, false, false, 512}},
        {"a missing configuration flag fails the job", false, false, true, std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        handOffs.clear();
        branch->printerConfiguration->printCookFragment = c.cookFragment;
        settings[PrinterSettingsType::DRAWER] = c.drawerSetting;
        PrinterState state(services());
        state.printCheck(order({line(1, true)}), c.customer, c.drawer, c.kitchen);
        drain(state);
        ASSERT_EQ(handOffs.size(), c.expected ? 1u : 0u) << c.why;
        if (c.expected) {
            EXPECT_EQ(handOffs[0].openDrawer, c.expected->openDrawer) << c.why;
            EXPECT_EQ(handOffs[0].printCustomer, c.expected->printCustomer) << c.why;
            EXPECT_EQ(handOffs[0].printKitchen, c.expected->printKitchen) << c.why;
            EXPECT_EQ(handOffs[0].orderId, 512) << c.why;
        }
    }
    // No configuration at all, or an order without an id: nothing is handed off.
    handOffs.clear();
    PrinterState state(services());
    // The order has no id here; the next call has one but finds no branch.
    state.printCheck(order({line(1, true)}, std::nullopt), false, true, false);
    branch.reset();
    state.printCheck(order({line(1, true)}), true, false, false);
    drain(state);
    EXPECT_TRUE(handOffs.empty());
}

TEST_F(PrintJobsTest, FinalReportGoesToCustomerPrintersOnly) {
    FakePrinter a("127.0.0.62");
    FakePrinter b("127.0.0.63");
    PrinterState state(services());
    auto pb = lan("B", "127.0.0.63", b.port());
    pb.printCustomer = false;
    connectAll(state, {lan("A", "127.0.0.62", a.port()), pb});
    // The report is awaited through its own task, so no drain of the queue is needed.
    waitForTask(state.printFinalReport(FinalReportDto{}));
    ASSERT_EQ(a.connections().size(), 1u);
    EXPECT_EQ(bands(a.connections()[0].bytes), 3);
    EXPECT_TRUE(b.connections().empty());
}

TEST_F(PrintJobsTest, AJobQueuedBeforeDisposeStillPrints) {
    FakePrinter a("127.0.0.64");
    // The state is deleted through the event loop, and QPointer turns null at that moment, which
    // gives the test something to wait for.
    QPointer<PrinterState> state = new PrinterState(services());
    connectAll(*state, {lan("A", "127.0.0.64", a.port())});
    state->printCheck(order({line(std::nullopt, true)}), true);
    state->printCheck(order({line(std::nullopt, true)}), true);
    // Called with both receipts still queued; the object may go only after they are printed,
    // although deleteLater follows at once.
    state->dispose();
    state->deleteLater();
    ASSERT_TRUE(waitUntil([&] { return state.isNull(); }, 5000));
    EXPECT_EQ(a.connections().size(), 2u) << "both receipts printed before the store went";
}

TEST_F(PrintJobsTest, ResetPrinterClosesOnlyTheSocketOpenWhenItWasCalled) {
    FakePrinter a("127.0.0.65");
    FakePrinter b("127.0.0.66");
    auto s = services();
    // Long enough that a busy machine still calls the reset while A's socket is open.
    s.lan.closeDelay = 1000ms;
    PrinterState state(s);
    connectAll(state, {lan("A", "127.0.0.65", a.port()), lan("B", "127.0.0.66", b.port())});

    // An order without lines still gives a customer receipt, one connection per printer.
    state.printCheck(order({}), true);
    ASSERT_TRUE(waitUntil([&] { return a.connections().size() == 1; }));
    // A's socket is open now; its close falls due while B's receipt is under way.
    state.resetPrinter();
    drain(state);
    ASSERT_TRUE(waitUntil([&] { return b.connections().size() == 1 && b.allClosed(); }));
    // Had the reset or A's late close touched B's socket, it would have closed well before its
    // 1000 ms; 900 leaves room for an accept noted late.
    EXPECT_GE(b.connections()[0].closedAt - b.connections()[0].openedAt, 900)
        << "B closed by its own job only";
    // The reset empties the set, yet the running job still delivered B's receipt.
    EXPECT_TRUE(state.connectedPrinters().empty());
}
