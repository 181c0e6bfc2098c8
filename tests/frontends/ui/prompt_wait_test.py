#!/usr/bin/python3
"""`ddhost ui` while a method waits at its prompt: every other request is
answered at once (views and changes that need the device: 409 busy; the job:
200 with its prompt), from several clients at the same time, and the answer
to the prompt still reaches the method afterwards. Plain HTTP against the
started binary; every wait bounded. Usage: prompt_wait_test.py DDHOST"""
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_server import UiServer, check, finish  # noqa: E402

# What a page (or a second tab) asks for while the job waits, and the status
# each must get at once.
REQUESTS = [
    ("GET", "/api/state", None, 409),
    ("GET", "/api/page?menu=CALIBRATION", None, 409),
    ("GET", "/api/table", None, 409),
    ("GET", "/api/diagnostics", None, 409),
    ("POST", "/api/diagnostics", {}, 409),
    ("POST", "/api/edit", {"name": "parTankShape", "value": "bypass"}, 409),
    ("POST", "/api/start", {"kind": "upload"}, 409),
    ("GET", "/api/job", None, 200),
]
CLIENTS = 4
ROUNDS = 5


def wait_for(server, state, seconds=60):
    """The job once it is in `state` (or the last one seen after `seconds`)."""
    deadline = time.monotonic() + seconds
    job = {}
    while time.monotonic() < deadline:
        _, job = server.api("GET", "/api/job")
        if job.get("state") == state:
            break
        time.sleep(0.05)
    return job


def client(server, outcomes):
    for _ in range(ROUNDS):
        for method, path, body, expected in REQUESTS:
            try:
                status, answer = server.api(method, path, body)
            except Exception as e:  # a timeout: no answer at once
                outcomes.append((method, path, "no answer: %s" % e, expected, {}))
                return
            outcomes.append((method, path, status, expected, answer))


def main(ddhost):
    with UiServer(ddhost) as server:
        status, started = server.api("POST", "/api/start",
                                     {"kind": "method", "name": "Restart_Device"})
        check("restart started (got %d) %s" % (status, started), status == 200)
        job = wait_for(server, "prompt")
        check("the method waits at its prompt: %s" % job.get("prompt"), job.get("state") == "prompt")
        job_id = job.get("id")

        outcomes = []
        threads = [threading.Thread(target=client, args=(server, outcomes))
                   for _ in range(CLIENTS)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(timeout=120)
        check("every client finished", not any(t.is_alive() for t in threads))
        check("every request answered (%d of %d)" % (len(outcomes), CLIENTS * ROUNDS * len(REQUESTS)),
              len(outcomes) == CLIENTS * ROUNDS * len(REQUESTS))
        wrong = [o[:4] for o in outcomes if o[2] != o[3]]
        check("each with its status: %s" % wrong[:5], not wrong)
        busy = [o for o in outcomes if o[3] == 409]
        check("busy answers say so", all("busy" in o[4].get("error", "") for o in busy))
        jobs = [o[4] for o in outcomes if o[1] == "/api/job"]
        check("the job still waits at its prompt, the same job",
              all(j.get("state") == "prompt" and j.get("id") == job_id for j in jobs))

        status, answered = server.api("POST", "/api/answer", {"answer": "yes"})
        check("the answer taken (got %d) %s" % (status, answered),
              status == 200 and answered.get("answered") is True)
        status, again = server.api("POST", "/api/answer", {"answer": "abort"})
        check("a second answer is not taken: %s" % again, again.get("answered") is False)
        job = wait_for(server, "done")
        result = job.get("result", {})
        check("the method ran on after the answer: %s" % result.get("ended"),
              job.get("state") == "done" and job.get("id") == job_id and
              result.get("run", {}).get("aborted") is False)
        status, _ = server.api("GET", "/api/state")
        check("views answer again once it ended (got %d)" % status, status == 200)
    check("server ended cleanly on SIGTERM (exit %s) %s" % (server.returncode, server.errors[-2000:]),
          server.ended_cleanly())
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
