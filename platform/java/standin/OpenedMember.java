// The app's side of a package member asked for as an open file: a real
// java.io.FileDescriptor handed to the native side, then the member's bytes read through
// it at its start and length, and the descriptor closed, as a player of sounds would.
//
//     OpenedMember m = OpenedMember.open("sounds/a.mp3");   // m.result, m.start, m.length, m.bytes
package standin;

import com.libKelvo.KelvoLoaderNative;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;

public final class OpenedMember {
    public int result;
    public boolean validAfterCall; // the descriptor object holds a descriptor
    public long start = -7;        // left as they are when nothing is filled
    public long length = -7;
    public byte[] bytes;           // read through the descriptor; null when there was none

    private OpenedMember() {}

    public static OpenedMember open(String name) throws IOException {
        OpenedMember m = new OpenedMember();
        FileDescriptor fd = new FileDescriptor();
        KelvoLoaderNative.LongHolder start = new KelvoLoaderNative.LongHolder();
        KelvoLoaderNative.LongHolder length = new KelvoLoaderNative.LongHolder();
        start.value = m.start;
        length.value = m.length;
        m.result = KelvoLoaderNative.nativeGetOpenedFile(name, fd, start, length);
        m.start = start.value;
        m.length = length.value;
        m.validAfterCall = fd.valid();
        if (!m.validAfterCall) return m;
        try (FileInputStream in = new FileInputStream(fd)) {
            FileChannel channel = in.getChannel();
            ByteBuffer buffer = ByteBuffer.allocate((int) m.length);
            while (buffer.hasRemaining()) {
                if (channel.read(buffer, m.start + buffer.position()) < 0) break;
            }
            m.bytes = buffer.array();
        }
        return m;
    }
}
