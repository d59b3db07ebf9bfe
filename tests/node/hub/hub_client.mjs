// Run by the integration test official_client_test.cpp: connects the official
// client to the test hub (no negotiation, WebSockets), reports the first
// "order_created" event on stdout and exits 0 once the server has closed the
// connection cleanly.
import * as signalR from "@microsoft/signalr";

const url = process.env.HUB_URL;
const token = process.env.HUB_TOKEN;
let received = false;

const connection = new signalR.HubConnectionBuilder()
  .withUrl(url, {
    skipNegotiation: true,
    transport: signalR.HttpTransportType.WebSockets,
    accessTokenFactory: () => token,
  })
  .configureLogging(signalR.LogLevel.None)
  .build();

connection.on("order_created", (payload) => {
  received = true;
  process.stdout.write(`event ${payload}\n`);
});

connection.onclose((error) => {
  process.stdout.write(`closed ${error ? "with error" : "cleanly"}\n`);
  process.exit(received && !error ? 0 : 1);
});

setTimeout(() => {
  process.stdout.write("timed out\n");
  process.exit(2);
}, 10000);

try {
  await connection.start();
  process.stdout.write("connected\n");
} catch (error) {
  process.stdout.write(`start failed ${error}\n`);
  process.exit(3);
}
