/* Starts a command and reports, in milliseconds from the moment it was
 * started, when its first top-level window was mapped and, for a program
 * that writes "first-paint <CLOCK_MONOTONIC ns>" on stderr, when it was
 * first painted. Prints "map_ms paint_ms" (paint_ms -1 when not reported)
 * and ends the command if it is still running. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: map_wait COMMAND [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "map_wait: no display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  int err[2];
  if (pipe(err) != 0) return 2;
  double start = now_ms();
  pid_t child = fork();
  if (child == 0) {
    dup2(err[1], 2);
    close(err[0]);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  close(err[1]);

  double map_ms = -1, paint_ms = -1;
  char buffer[4096];
  size_t used = 0;
  int child_done = 0;
  while (now_ms() - start < 20000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && map_ms < 0) map_ms = now_ms() - start;
    }
    if (map_ms >= 0 && (paint_ms >= 0 || child_done || !getenv("KALIMO_STARTUP_PROBE"))) break;
    struct pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {err[0], POLLIN, 0}};
    poll(fds, child_done ? 1 : 2, 5);
    if (!child_done && (fds[1].revents & (POLLIN | POLLHUP))) {
      ssize_t n = read(err[0], buffer + used, sizeof buffer - 1 - used);
      if (n <= 0) {
        child_done = 1;
      } else {
        used += (size_t)n;
        buffer[used] = 0;
        char* line = strstr(buffer, "first-paint ");
        if (line && strchr(line, '\n')) {
          long long ns = atoll(line + 12);
          paint_ms = ns / 1e6 - start;
        }
        if (used > sizeof buffer - 256) used = 0;
      }
    }
  }
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  printf("%.2f %.2f\n", map_ms, paint_ms);
  return map_ms < 0;
}
