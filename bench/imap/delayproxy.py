#!/usr/bin/env python3
"""A TCP proxy on 127.0.0.1 that holds back every chunk for a fixed time in each direction, as a
link to a mail host on the internet does: the bytes (TLS included) are forwarded untouched and in
order, and the link's bandwidth is not limited, only its latency is added.

Usage: delayproxy.py TARGET_PORT DELAY_MS
Prints the port it listens on as its first line, then serves until it is terminated.
"""

import asyncio
import sys
import time


async def pump(reader, writer, delay):
    """Forwards what `reader` gives to `writer`, each chunk `delay` seconds after it arrived."""
    chunks = asyncio.Queue()

    async def receive():
        while data := await reader.read(1 << 16):
            chunks.put_nowait((time.monotonic() + delay, data))
        chunks.put_nowait((time.monotonic() + delay, b""))

    receiving = asyncio.create_task(receive())
    try:
        while True:
            due, data = await chunks.get()
            wait = due - time.monotonic()
            if wait > 0:
                await asyncio.sleep(wait)
            if not data:
                break
            writer.write(data)
            await writer.drain()
        if writer.can_write_eof():
            writer.write_eof()
    except (ConnectionError, OSError):
        pass
    finally:
        receiving.cancel()


async def connection(client_reader, client_writer, target_port, delay):
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target_port)
    except OSError:
        client_writer.close()
        return
    await asyncio.gather(pump(client_reader, server_writer, delay), pump(server_reader, client_writer, delay),
                         return_exceptions=True)
    for writer in (client_writer, server_writer):
        writer.close()


async def main(target_port, delay):
    server = await asyncio.start_server(lambda r, w: connection(r, w, target_port, delay), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main(int(sys.argv[1]), float(sys.argv[2]) / 1000))
