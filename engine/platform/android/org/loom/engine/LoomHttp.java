package org.loom.engine;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.ByteArrayOutputStream;
import java.net.ConnectException;
import java.net.HttpURLConnection;
import java.net.SocketTimeoutException;
import java.net.URL;
import java.net.UnknownHostException;
import java.security.KeyStore;
import java.security.cert.Certificate;
import java.security.cert.CertificateFactory;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import javax.net.ssl.HttpsURLConnection;
import javax.net.ssl.SSLContext;
import javax.net.ssl.SSLException;
import javax.net.ssl.TrustManagerFactory;

/**
 * The engine's HTTP transfers on Android: java.net's HttpURLConnection
 * (HttpsURLConnection for https) on a small pool of background threads, so a
 * slow transfer never holds back the others. HttpURLConnection's read
 * time-out holds for one read only, so a watchdog disconnects each transfer
 * at its deadline: connect, headers and body together end within totalMs,
 * and a transfer cut off there is an error, never an answer. The native side
 * starts a transfer, then asks on its GL thread which have finished and
 * reads their results; nothing calls back into native code.
 *
 * <pre>
 *   int id = LoomHttp.start(url, headers, connectMs, totalMs, maxBytes, caFile);
 *   ... each frame: for (int d; (d = LoomHttp.nextFinished()) != 0; ) { code(d), body(d), ...; forget(d); }
 * </pre>
 *
 * No redirect is followed (the native client decides), a body over maxBytes
 * fails the transfer, and neither URLs nor headers are logged.
 */
public final class LoomHttp {
    private static final class Transfer {
        volatile boolean answered;
        volatile boolean tooLarge;
        volatile int code;
        volatile String location = "";
        volatile byte[] body = new byte[0];
        volatile String error = "";
        volatile boolean timedOut;               // the watchdog cut it off
        volatile HttpURLConnection connection;   // while it runs
    }

    /** Transfers that run at the same time; more wait their turn. */
    public static final int WORKERS = 4;

    private static final ExecutorService WORKER = Executors.newFixedThreadPool(WORKERS, r -> {
        Thread t = new Thread(r, "LoomHttp");
        t.setDaemon(true);
        return t;
    });
    private static final ScheduledExecutorService WATCHDOG = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "LoomHttpWatchdog");
        t.setDaemon(true);
        return t;
    });
    private static final ConcurrentHashMap<Integer, Transfer> TRANSFERS = new ConcurrentHashMap<>();
    private static final ConcurrentLinkedQueue<Integer> FINISHED = new ConcurrentLinkedQueue<>();
    private static final AtomicInteger NEXT_ID = new AtomicInteger(1);

    private LoomHttp() {}

    /** Starts a GET; returns its id (never 0). Headers are "Name:value" lines. */
    public static int start(String url, String[] headers, int connectMs, int totalMs, int maxBytes, String caFile) {
        final int id = NEXT_ID.getAndIncrement();
        final Transfer t = new Transfer();
        TRANSFERS.put(id, t);
        final int total = Math.max(1, totalMs);
        WORKER.execute(() -> {
            // The deadline counts from when the transfer starts to run, not
            // from when it joined the queue.
            ScheduledFuture<?> watchdog = WATCHDOG.schedule(() -> cutOff(t), total, TimeUnit.MILLISECONDS);
            try {
                run(t, url, headers, connectMs, total, maxBytes, caFile);
            } catch (RuntimeException e) {
                t.answered = false;
                t.error = "transfer failed: " + e.getClass().getSimpleName();
            }
            watchdog.cancel(false);
            if (t.timedOut) {
                t.answered = false;
                t.tooLarge = false;
                t.body = new byte[0];
                t.error = "Operation timed out after " + total + " milliseconds";
            }
            FINISHED.add(id);
        });
        return id;
    }

    /** The id of a finished transfer, or 0 when none is waiting. */
    public static int nextFinished() {
        Integer id = FINISHED.poll();
        return id == null ? 0 : id;
    }

    public static boolean answered(int id) { Transfer t = TRANSFERS.get(id); return t != null && t.answered; }
    public static boolean tooLarge(int id) { Transfer t = TRANSFERS.get(id); return t != null && t.tooLarge; }
    public static int code(int id) { Transfer t = TRANSFERS.get(id); return t == null ? 0 : t.code; }
    public static String location(int id) { Transfer t = TRANSFERS.get(id); return t == null ? "" : t.location; }
    public static byte[] body(int id) { Transfer t = TRANSFERS.get(id); return t == null ? new byte[0] : t.body; }
    public static String error(int id) { Transfer t = TRANSFERS.get(id); return t == null ? "unknown transfer" : t.error; }

    // The deadline passed: closing the connection ends any read or connect
    // that is blocked on it.
    private static void cutOff(Transfer t) {
        t.timedOut = true;
        HttpURLConnection c = t.connection;
        if (c != null) c.disconnect();
    }

    /** Lets go of a finished transfer's results. */
    public static void forget(int id) { TRANSFERS.remove(id); }

    private static void run(Transfer t, String url, String[] headers, int connectMs, int totalMs, int maxBytes,
                            String caFile) {
        final long deadline = System.nanoTime() + totalMs * 1_000_000L;
        HttpURLConnection c = null;
        boolean statusRead = false;
        try {
            URL u = new URL(url);
            String scheme = u.getProtocol();
            if (!"http".equals(scheme) && !"https".equals(scheme)) {
                t.error = "protocol not supported (http and https only)";
                return;
            }
            c = (HttpURLConnection) u.openConnection();
            t.connection = c;
            if (t.timedOut) throw new SocketTimeoutException();
            if (c instanceof HttpsURLConnection && caFile != null && !caFile.isEmpty()) {
                ((HttpsURLConnection) c).setSSLSocketFactory(trusting(caFile).getSocketFactory());
            }
            c.setInstanceFollowRedirects(false);
            c.setUseCaches(false);
            c.setConnectTimeout(Math.max(1, Math.min(connectMs, totalMs)));
            c.setReadTimeout(Math.max(1, totalMs));
            if (headers != null) {
                for (String h : headers) {
                    int colon = h == null ? -1 : h.indexOf(':');
                    if (colon > 0) c.addRequestProperty(h.substring(0, colon).trim(), h.substring(colon + 1).trim());
                }
            }
            t.code = c.getResponseCode();
            statusRead = true;
            if (t.code < 0) {
                t.code = 0;
                t.error = "Empty reply from server";
                return;
            }
            String location = c.getHeaderField("Location");
            t.location = location == null ? "" : location;
            final long promised = c.getContentLengthLong();
            if (promised > maxBytes) {
                t.tooLarge = true;
                t.error = "body too large";
                return;
            }
            InputStream in = t.code >= 400 ? c.getErrorStream() : c.getInputStream();
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            if (in != null) {
                try (InputStream body = in) {
                    byte[] buf = new byte[16384];
                    for (int n; (n = body.read(buf)) != -1; ) {
                        if (out.size() + n > maxBytes) {
                            t.tooLarge = true;
                            t.error = "body too large";
                            return;
                        }
                        out.write(buf, 0, n);
                        long left = (deadline - System.nanoTime()) / 1_000_000L;
                        if (left <= 0) throw new SocketTimeoutException();
                        c.setReadTimeout((int) Math.min(Integer.MAX_VALUE, left));
                    }
                }
            }
            if (promised >= 0 && out.size() < promised) {
                t.error = "transfer closed with outstanding read data remaining";
                return;
            }
            t.body = out.toByteArray();
            t.answered = true;
        } catch (SocketTimeoutException e) {
            t.error = "Operation timed out after " + totalMs + " milliseconds";
        } catch (UnknownHostException e) {
            t.error = "Could not resolve host";
        } catch (ConnectException e) {
            t.error = "Failed to connect: Couldn't connect to server";
        } catch (SSLException e) {
            t.error = "SSL: the peer could not be verified";
        } catch (IOException e) {
            t.error = statusRead ? "transfer closed with outstanding read data remaining" : "Empty reply from server";
        } catch (java.security.GeneralSecurityException e) {
            t.error = "SSL: the trusted certificates could not be read";
        } finally {
            t.connection = null;
            if (!t.answered) t.body = new byte[0];
            if (c != null) c.disconnect();
        }
    }

    // An SSL context that trusts exactly the certificates of a PEM file.
    private static SSLContext trusting(String caFile) throws IOException, java.security.GeneralSecurityException {
        KeyStore store = KeyStore.getInstance(KeyStore.getDefaultType());
        store.load(null, null);
        try (InputStream in = new FileInputStream(caFile)) {
            int i = 0;
            for (Certificate cert : CertificateFactory.getInstance("X.509").generateCertificates(in)) {
                store.setCertificateEntry("ca" + i++, cert);
            }
        }
        TrustManagerFactory tmf = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        tmf.init(store);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, tmf.getTrustManagers(), null);
        return context;
    }
}
