package com.glimmersquad.test;

import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the local-notification plug-in in the JNI test: each static call is recorded
 * as its method name, the JNI signature of the method as declared here, and its values.
 */
public final class RecordingPlugin {
    private static final List<String> calls = new ArrayList<>();

    private RecordingPlugin() {}

    private static String code(Class<?> type) {
        if (type == int.class) return "I";
        if (type == long.class) return "J";
        if (type == void.class) return "V";
        return "L" + type.getName().replace('.', '/') + ";";
    }

    // The JNI signature of the one method of that name.
    private static String signature(String name) {
        for (Method m : RecordingPlugin.class.getDeclaredMethods()) {
            if (!m.getName().equals(name)) continue;
            StringBuilder b = new StringBuilder("(");
            for (Class<?> p : m.getParameterTypes()) b.append(code(p));
            return b.append(')').append(code(m.getReturnType())).toString();
        }
        return "?";
    }

    private static void record(String name, Object... values) {
        StringBuilder b = new StringBuilder(name).append(signature(name));
        for (Object v : values) b.append('|').append(v);
        calls.add(b.toString());
    }

    private static String hex(int colour) {
        return Integer.toHexString(colour).toUpperCase();
    }

    public static void SetNotification(int id, long delayMs, String title, String message, String ticker,
                                       int sound, int vibrate, int lights, String bigIcon, String smallIcon,
                                       int colour, int executeMode, String activity) {
        record("SetNotification", id, delayMs, title, message, ticker, sound, vibrate, lights, bigIcon, smallIcon,
               hex(colour), executeMode, activity);
    }

    public static void SetRepeatingNotification(int id, long delayMs, String title, String message, String ticker,
                                                long timeoutMs, int sound, int vibrate, int lights, String bigIcon,
                                                String smallIcon, int colour, String activity) {
        record("SetRepeatingNotification", id, delayMs, title, message, ticker, timeoutMs, sound, vibrate, lights,
               bigIcon, smallIcon, hex(colour), activity);
    }

    public static void CancelNotification(int id) {
        record("CancelNotification", id);
    }

    public static void Fail(String message) {
        throw new IllegalStateException(message);
    }

    /** The calls recorded so far, one a line in UTF-8, and forgets them. */
    public static byte[] takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all.getBytes(StandardCharsets.UTF_8);
    }
}
